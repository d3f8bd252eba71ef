/*
 * Builds the vertex and index lists of the unit box, sphere, cylinder and quad. Build picks the
 * shape, and the helpers append to one PrimitiveGeometry, each taking its indices from the vertex
 * count so far, so parts can be added one after another. Vertices are shared where the surface is
 * smooth and repeated where the normal must jump, as at the box's edges and the cylinder's rims.
 */
#include "platform/gfx/PrimitiveGeometry.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

using Vertex = PrimitiveGeometry::Vertex;

// Returns the new vertex's index. Indices have 16 bits, so a shape may hold at most 65536
// vertices; a sphere of 24 segments takes 25 * 13 = 325.
uint16_t AddVertex(PrimitiveGeometry& g, Vector3 position, Vector3 normal)
{
    g.vertices.push_back({position, normal});
    return static_cast<uint16_t>(g.vertices.size() - 1);
}

void AddQuad(PrimitiveGeometry& g, uint16_t a, uint16_t b, uint16_t c, uint16_t d)
{
    // Both triangles share the diagonal from a to c, and keep the winding in which the four
    // corners were given.
    g.indices.insert(g.indices.end(), {a, b, c, a, c, d});
}

// One face of the box: 'normal' outwards, 'u' and 'v' spanning it.
void AddBoxFace(PrimitiveGeometry& g, Vector3 normal, Vector3 u, Vector3 v)
{
    const Vector3 centre = normal * 0.5f;
    const uint16_t a = AddVertex(g, centre - u * 0.5f - v * 0.5f, normal);
    const uint16_t b = AddVertex(g, centre + u * 0.5f - v * 0.5f, normal);
    const uint16_t c = AddVertex(g, centre + u * 0.5f + v * 0.5f, normal);
    const uint16_t d = AddVertex(g, centre - u * 0.5f + v * 0.5f, normal);
    AddQuad(g, a, b, c, d);
}

// A point on a circle about the y axis: angle 0 lies on +x and a quarter turn on +z. The winding
// of the round shapes relies on this direction.
Vector3 Around(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// 'segments' round the y axis, half as many rings pole to pole.
void AddSphere(PrimitiveGeometry& g, int segments)
{
    const int rings = segments / 2;
    const auto first = static_cast<uint16_t>(g.vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        // The last column repeats the first one's position, so the quads below can use s + 1
        // without wrapping round.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            // The sine and cosine of the polar angle make this unit length, so halving it gives
            // the position on a sphere of radius 0.5.
            const Vector3 normal = Around(angle, std::sin(polar), std::cos(polar));
            AddVertex(g, normal * 0.5f, normal);
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<uint16_t>(first + ring * (segments + 1) + s);
            const auto below = static_cast<uint16_t>(a + segments + 1);
            // At the poles a ring shrinks to a point, so one triangle of each quad there has
            // practically no area.
            AddQuad(g, a, below, static_cast<uint16_t>(below + 1), static_cast<uint16_t>(a + 1));
        }
    }
}

// Side wall of radius 0.5 between two heights.
void AddTube(PrimitiveGeometry& g, int segments, float bottom, float top)
{
    const auto first = static_cast<uint16_t>(g.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 normal = Around(angle, 1.0f, 0.0f);
        // Top and bottom alternate, so column s starts at first + 2 * s, and a + 2 and a + 3 are
        // the next column's pair.
        AddVertex(g, Around(angle, 0.5f, top), normal);
        AddVertex(g, Around(angle, 0.5f, bottom), normal);
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<uint16_t>(first + 2 * s);
        AddQuad(g, a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 3), static_cast<uint16_t>(a + 2));
    }
}

void AddDisc(PrimitiveGeometry& g, int segments, float y, float facing)
{
    // The disc has its own rim vertices, not the tube's, because their normals point along the
    // axis and keep the edge sharp.
    const uint16_t centre = AddVertex(g, {0.0f, y, 0.0f}, {0.0f, facing, 0.0f});
    const auto rim = static_cast<uint16_t>(g.vertices.size());
    for (int s = 0; s <= segments; ++s)
        AddVertex(g, Around(2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments), 0.5f, y),
                  {0.0f, facing, 0.0f});
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<uint16_t>(rim + s);
        const auto b = static_cast<uint16_t>(a + 1);
        // Rising angles run counter-clockwise seen from above, so the lower disc swaps two corners
        // to face down.
        if (facing > 0.0f)
            g.indices.insert(g.indices.end(), {centre, a, b});
        else
            g.indices.insert(g.indices.end(), {centre, b, a});
    }
}

} // namespace

PrimitiveGeometry PrimitiveGeometry::Build(DrawShape shape, int segments)
{
    PrimitiveGeometry g;
    switch (shape) {
    case DrawShape::Box:
        // For each face 'u' must point right and 'v' up, or the reverse of both, as seen from
        // outside; swapping them would turn the winding inwards.
        AddBoxFace(g, Vector3::right(), Vector3::forward(), Vector3::up());
        AddBoxFace(g, Vector3::left(), Vector3::back(), Vector3::up());
        AddBoxFace(g, Vector3::up(), Vector3::right(), Vector3::forward());
        AddBoxFace(g, Vector3::down(), Vector3::right(), Vector3::back());
        AddBoxFace(g, Vector3::forward(), Vector3::left(), Vector3::up());
        AddBoxFace(g, Vector3::back(), Vector3::right(), Vector3::up());
        break;
    case DrawShape::Sphere:
        AddSphere(g, segments);
        break;
    case DrawShape::Cylinder:
        AddTube(g, segments, -0.5f, 0.5f);
        AddDisc(g, segments, 0.5f, 1.0f);
        AddDisc(g, segments, -0.5f, -1.0f);
        break;
    case DrawShape::Quad: {
        // The quad has one side, seen from -z, where +x is to the right and the corners run
        // counter-clockwise.
        const Vector3 normal = Vector3::back();
        const uint16_t a = AddVertex(g, {-0.5f, -0.5f, 0.0f}, normal);
        const uint16_t b = AddVertex(g, {0.5f, -0.5f, 0.0f}, normal);
        const uint16_t c = AddVertex(g, {0.5f, 0.5f, 0.0f}, normal);
        const uint16_t d = AddVertex(g, {-0.5f, 0.5f, 0.0f}, normal);
        AddQuad(g, a, b, c, d);
        break;
    }
    }
    return g;
}

} // namespace engine
