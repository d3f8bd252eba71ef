/*
 * Turns a collider into plain world-space geometry. WorldShape::Of bakes position, rotation and
 * scale into one record; VerticalSpan then tells between which heights a vertical line passes
 * through it, while TriangleSoup::Append adds its surface as triangles, each marked walkable or
 * not by its slope. Vertices, indices and flags sit in flat arrays that only grow until Clear, so
 * several colliders can share one soup, each offsetting its indices by the vertices already there.
 * Meshes bypass the baked shape and are read from the collider again.
 */
#include "platform/navigation/ColliderGeometry.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int kRoundSegments = 12; // around the axis of spheres and capsules
constexpr int kCapRings = 3;       // from a cap's pole to its equator

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxAxis(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

Vector3 AxisVector(int direction)
{
    if (direction == 0)
        return Vector3::right();
    if (direction == 2)
        return Vector3::forward();
    return Vector3::up();
}

// A vertical line x, z against the slabs of a box in its own space: the line is o + t d.
bool SlabSpan(const Vector3& o, const Vector3& d, const Vector3& half, float& tMin, float& tMax)
{
    tMin = -Mathf::Infinity;
    tMax = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        // The line runs parallel to this pair of faces: it is either outside them for good or not
        // limited by them, and there is no crossing to divide for.
        if (std::fabs(d[axis]) < 1e-6f) {
            if (std::fabs(o[axis]) > half[axis])
                return false;
            continue;
        }
        const float t1 = (-half[axis] - o[axis]) / d[axis];
        const float t2 = (half[axis] - o[axis]) / d[axis];
        // The inner min and max sort the two crossings, as the line may enter by either face.
        tMin = std::max(tMin, std::min(t1, t2));
        tMax = std::min(tMax, std::max(t1, t2));
    }
    return tMax > tMin;
}

bool SphereSpan(const Vector3& center, float radius, float x, float z, float& bottom, float& top)
{
    const float dx = x - center.x;
    const float dz = z - center.z;
    // Squared half height of the chord at this distance from the centre; 0 or less means the line
    // misses or just touches.
    const float inside = radius * radius - dx * dx - dz * dz;
    if (inside <= 0.0f)
        return false;
    const float h = std::sqrt(inside);
    bottom = center.y - h;
    top = center.y + h;
    return true;
}

} // namespace

WorldShape WorldShape::Of(const Collider& collider)
{
    const ColliderShape description = collider.shape();
    const Transform& transform = collider.transform();
    const Vector3 scale = transform.lossyScale();
    const Vector3 absScale = Abs(scale);
    WorldShape shape;
    shape.kind = description.kind;
    shape.rotation = transform.rotation();
    // The offset takes the signed scale, so a mirrored collider has its centre mirrored too; the
    // sizes below use absolute values.
    shape.center = transform.position() + shape.rotation * Vector3::Scale(description.center, scale);
    switch (description.kind) {
    case ColliderShape::Kind::Box:
        shape.halfExtents = Vector3::Scale(description.size, absScale) * 0.5f;
        break;
    case ColliderShape::Kind::Sphere:
        shape.radius = description.radius * MaxAxis(scale);
        break;
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(description.direction, 0, 2);
        // The two axes across the capsule, found by wrapping round: for y (1) they are 2 and 0.
        const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
        shape.radius = description.radius * across;
        // Height includes both caps, so it is held to at least the diameter and halfSegment can't
        // go negative. With height 2, radius 0.5 and scale (3, 1, 1) along y, radius is 1.5,
        // height 3 and halfSegment 0.
        const float height = std::max(description.height * absScale[axis], 2.0f * shape.radius);
        shape.halfSegment = 0.5f * height - shape.radius;
        shape.axis = shape.rotation * AxisVector(axis);
        break;
    }
    case ColliderShape::Kind::Mesh:
        // A mesh gets only kind, rotation and center; its vertices stay with the collider.
        break;
    }
    return shape;
}

bool WorldShape::VerticalSpan(float x, float z, float& bottom, float& top) const
{
    switch (kind) {
    case ColliderShape::Kind::Box: {
        const Quaternion toLocal = Quaternion::Inverse(rotation);
        // The line starts at world height 0 and its direction has unit length, so t is the world
        // height itself. An unrotated box at y = 5 with half height 1 gives origin y = -5 and t
        // from 4 to 6.
        const Vector3 origin = toLocal * (Vector3(x, 0.0f, z) - center);
        return SlabSpan(origin, toLocal * Vector3::up(), halfExtents, bottom, top);
    }
    case ColliderShape::Kind::Sphere:
        return SphereSpan(center, radius, x, z, bottom, top);
    case ColliderShape::Kind::Capsule: {
        // The union of spheres along the segment, close enough that the dips between them
        // stay well inside the true surface.
        const int count = 1 + std::clamp(static_cast<int>(std::ceil(4.0f * halfSegment / std::max(radius, 1e-3f))), 1, 32);
        bool any = false;
        for (int i = 0; i < count; ++i) {
            // count is at least 2, so the divisor isn't 0. Radius 0.5 and halfSegment 1 give 9
            // spheres, 0.25 apart.
            const float t = -halfSegment + 2.0f * halfSegment * static_cast<float>(i) / static_cast<float>(count - 1);
            float low = 0.0f;
            float high = 0.0f;
            if (!SphereSpan(center + axis * t, radius, x, z, low, high))
                continue;
            // The first hit sets the span, whatever the caller left in bottom and top; later hits
            // widen it.
            bottom = any ? std::min(bottom, low) : low;
            top = any ? std::max(top, high) : high;
            any = true;
        }
        return any;
    }
    case ColliderShape::Kind::Mesh:
        return false;
    }
    return false;
}

void TriangleSoup::Clear()
{
    vertices.clear();
    triangles.clear();
    walkable.clear();
}

void TriangleSoup::Append(const Collider& collider, const WorldShape& shape, float maxSlope)
{
    // A unit normal's y is the cosine of the slope, so a limit of 45 degrees asks for y of at
    // least 0.707.
    const float minUp = std::cos(maxSlope * Mathf::Deg2Rad);
    switch (shape.kind) {
    case ColliderShape::Kind::Box: AppendBox(shape, minUp); break;
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule: AppendRounded(shape, minUp); break;
    case ColliderShape::Kind::Mesh: AppendMesh(collider, minUp); break;
    }
}

void TriangleSoup::Bounds(Vector3& min, Vector3& max, int firstVertex) const
{
    // Inverted infinite bounds let the first vertex set both; with no vertices from firstVertex
    // on, they stay inverted.
    min = Vector3(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
    max = -min;
    for (int i = firstVertex; i < vertexCount(); ++i) {
        min = Vector3::Min(min, VertexAt(i));
        max = Vector3::Max(max, VertexAt(i));
    }
}

Vector3 TriangleSoup::VertexAt(int index) const
{
    return {vertices[3 * index], vertices[3 * index + 1], vertices[3 * index + 2]};
}

int TriangleSoup::AddVertex(const Vector3& v)
{
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

void TriangleSoup::AddTriangle(int a, int b, int c, bool isWalkable)
{
    triangles.insert(triangles.end(), {a, b, c});
    walkable.push_back(isWalkable ? 1 : 0);
}

void TriangleSoup::AddOutwardTriangle(int a, int b, int c, const Vector3& inside, float minUp)
{
    const Vector3 va = VertexAt(a);
    const Vector3 vb = VertexAt(b);
    const Vector3 vc = VertexAt(c);
    Vector3 normal = Vector3::Cross(vb - va, vc - va).normalized();
    // a, b and c may wind either way, so the normal is turned away from 'inside'. Only the slope
    // test uses it; the stored order stays as given.
    if (Vector3::Dot(normal, (va + vb + vc) / 3.0f - inside) < 0.0f)
        normal = -normal;
    AddTriangle(a, b, c, normal.y >= minUp);
}

void TriangleSoup::AppendBox(const WorldShape& shape, float minUp)
{
    const int first = vertexCount();
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        AddVertex(shape.center + shape.rotation * Vector3::Scale(shape.halfExtents, sign));
    }
    // Two triangles per face, corners numbered by their x, y, z bits.
    static constexpr std::array<std::array<int, 4>, 6> kFaces = {{
        {0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6},
    }};
    for (const auto& face : kFaces) {
        AddOutwardTriangle(first + face[0], first + face[1], first + face[2], shape.center, minUp);
        AddOutwardTriangle(first + face[0], first + face[2], first + face[3], shape.center, minUp);
    }
}

void TriangleSoup::AppendRounded(const WorldShape& shape, float minUp)
{
    // Rings from the bottom pole to the top pole; the two equator rings bound the cylinder.
    const Vector3 axis = shape.axis.normalized();
    // Crossing with a nearly parallel vector would leave almost nothing to normalise, so a steep
    // axis uses right instead of up.
    const Vector3 side = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up()).normalized()
                                                  : Vector3::Cross(axis, Vector3::right()).normalized();
    const Vector3 other = Vector3::Cross(axis, side);
    const Vector3 bottomCentre = shape.center - axis * shape.halfSegment;
    const Vector3 topCentre = shape.center + axis * shape.halfSegment;
    const int bottomPole = AddVertex(bottomCentre - axis * shape.radius);
    const int firstRing = vertexCount();
    constexpr int kRings = 2 * kCapRings;
    for (int ring = 0; ring < kRings; ++ring) {
        const bool upper = ring >= kCapRings;
        const int step = upper ? ring - kCapRings : ring + 1; // 1..kCapRings below, 0..kCapRings-1 above
        // With 3 rings per cap the latitudes are -60, -30 and 0 degrees on the lower cap, then 0,
        // 30 and 60 on the upper.
        const float latitude = upper ? (static_cast<float>(step) / kCapRings) * 0.5f * Mathf::PI
                                     : (static_cast<float>(step) / kCapRings - 1.0f) * 0.5f * Mathf::PI;
        const Vector3 centre = upper ? topCentre : bottomCentre;
        for (int s = 0; s < kRoundSegments; ++s) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(s) / kRoundSegments;
            const Vector3 around = side * std::cos(angle) + other * std::sin(angle);
            AddVertex(centre + (around * std::cos(latitude) + axis * std::sin(latitude)) * shape.radius);
        }
    }
    const int topPole = AddVertex(topCentre + axis * shape.radius);
    // The modulo closes the ring: with 12 segments, s = 12 is vertex 0 again.
    const auto at = [firstRing](int ring, int s) { return firstRing + ring * kRoundSegments + s % kRoundSegments; };
    // The nearest point on the core segment lies inside the shape, so it serves caps and cylinder
    // alike as the reference for outward.
    const auto inside = [&](int a) { return ShapeMath::ClosestPointOnSegment(VertexAt(a), bottomCentre, topCentre); };
    for (int s = 0; s < kRoundSegments; ++s) {
        AddOutwardTriangle(bottomPole, at(0, s), at(0, s + 1), bottomCentre, minUp);
        AddOutwardTriangle(topPole, at(kRings - 1, s), at(kRings - 1, s + 1), topCentre, minUp);
        // When halfSegment is 0 the two equator rings coincide; the triangles between them have no
        // area and a zero normal, so they are not walkable for slope limits under 90 degrees.
        for (int ring = 0; ring + 1 < kRings; ++ring) {
            AddOutwardTriangle(at(ring, s), at(ring + 1, s), at(ring + 1, s + 1), inside(at(ring, s)), minUp);
            AddOutwardTriangle(at(ring, s), at(ring + 1, s + 1), at(ring, s + 1), inside(at(ring, s)), minUp);
        }
    }
}

void TriangleSoup::AppendMesh(const Collider& collider, float minUp)
{
    const ColliderShape description = collider.shape();
    const Transform& transform = collider.transform();
    const Vector3 scale = transform.lossyScale();
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    const int first = vertexCount();
    const int count = static_cast<int>(description.vertices.size());
    // Every vertex is added, even one no triangle uses, so the mesh's own indices need just the
    // one offset.
    for (const Vector3& v : description.vertices)
        AddVertex(position + rotation * Vector3::Scale(description.center + v, scale));
    for (size_t i = 0; i + 2 < description.triangles.size(); i += 3) {
        const int* t = &description.triangles[i];
        if (std::min({t[0], t[1], t[2]}) < 0 || std::max({t[0], t[1], t[2]}) >= count)
            continue; // as the physics world does: a bad index drops the triangle
        const Vector3 a = VertexAt(first + t[0]);
        const Vector3 normal = Vector3::Cross(VertexAt(first + t[1]) - a, VertexAt(first + t[2]) - a).normalized();
        // No inside point is known for a mesh, so the size of y is tested, not its sign, and
        // either winding counts.
        AddTriangle(first + t[0], first + t[1], first + t[2], std::fabs(normal.y) >= minUp);
    }
}

} // namespace engine
