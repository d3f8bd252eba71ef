/*
 * Solves ray and closest-point queries in the shape's own space, so callers must bring origins,
 * directions and points into it first. The ray tests find an entry distance, check it with Accept,
 * pin it with Clamp, and write the hit only when they return true. RayCapsule is put together from
 * RayCylinder, RaySphere and ClosestPointOnSegment. There is no shared state, but maxDistance and
 * half extents must not be negative, as std::clamp needs ordered bounds.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ShapeMath {

namespace {

// Tolerance for "on the surface": poses pass through float rotations.
constexpr float kSurfaceEpsilon = 1e-5f;

// A hit just behind the start or just past the end still counts: t = -0.000005 passes here and
// Clamp then makes it 0.
bool Accept(float t, float maxDistance) { return t >= -kSurfaceEpsilon && t <= maxDistance + kSurfaceEpsilon; }

float Clamp(float t, float maxDistance) { return std::clamp(t, 0.0f, maxDistance); }

// Ray against the infinite cylinder around y; the nearest entry, if any.
bool RayCylinder(const Vector3& o, const Vector3& d, float radius, float& t)
{
    // Only x and z matter, so 'a' nears 0 when the ray runs along y and cannot cross the side.
    // Origin (-3, 0, 0), direction +x and radius 1 give a = 1, b = -3, c = 8 and t = 3 - 1 = 2.
    const float a = d.x * d.x + d.z * d.z;
    if (a < 1e-12f)
        return false;
    const float b = o.x * d.x + o.z * d.z;
    const float c = o.x * o.x + o.z * o.z - radius * radius;
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f)
        return false;
    t = (-b - std::sqrt(discriminant)) / a;
    return true;
}

} // namespace

bool RayBox(const Vector3& origin, const Vector3& direction, const Vector3& halfExtents, float maxDistance, RayHit& hit)
{
    // Intersects the spans in which the ray is between each pair of faces. From (-3, 0, 0) along
    // +x with half extents of 1, x gives 2 to 4 and the parallel y and z set no limit, so the hit
    // is at 2.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        const float h = halfExtents[axis];
        if (std::fabs(d) < 1e-12f) {
            if (o < -h || o > h)
                return false;
            continue;
        }
        float near = (-h - o) / d;
        float far = (h - o) / d;
        if (near > far)
            std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
        if (enter > exit)
            return false;
    }
    // A start well inside has a negative entry and fails Accept. The exit test drops a ray that
    // only touches the box at its start, such as one leaving over an edge.
    if (enterAxis < 0 || !Accept(enter, maxDistance) || exit <= 0.0f)
        return false;
    hit.distance = Clamp(enter, maxDistance);
    hit.normal = Vector3::zero();
    hit.normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool RaySphere(const Vector3& origin, const Vector3& direction, float radius, float maxDistance, RayHit& hit)
{
    const float b = Vector3::Dot(origin, direction);
    const float c = origin.sqrMagnitude() - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    // The unit direction makes the quadratic's leading factor 1. From 5 away, straight at a radius
    // of 1, b = -5 and c = 24 give entry at 4 and exit at 6.
    const float t = -b - std::sqrt(discriminant);
    const float far = -b + std::sqrt(discriminant);
    if (!Accept(t, maxDistance) || far <= 0.0f)
        return false;
    hit.distance = Clamp(t, maxDistance);
    hit.normal = (origin + direction * hit.distance).normalized();
    return true;
}

bool RayCapsule(const Vector3& origin, const Vector3& direction, float radius, float halfHeight, float maxDistance,
                RayHit& hit)
{
    // Ruled out before the parts are tried, because a point inside the capsule may lie outside a
    // cap's sphere.
    const Vector3 closest = ClosestPointOnSegment(origin, {0, -halfHeight, 0}, {0, halfHeight, 0});
    if ((origin - closest).sqrMagnitude() < (radius - kSurfaceEpsilon) * (radius - kSurfaceEpsilon))
        return false;
    bool found = false;
    RayHit best;
    best.distance = std::numeric_limits<float>::infinity();
    float t = 0.0f;
    if (RayCylinder(origin, direction, radius, t) && Accept(t, maxDistance)) {
        const Vector3 p = origin + direction * Clamp(t, maxDistance);
        // The cylinder is endless, so a crossing beyond the segment's ends is left to the caps.
        if (std::fabs(p.y) <= halfHeight) {
            best.distance = Clamp(t, maxDistance);
            best.normal = Vector3(p.x, 0.0f, p.z).normalized();
            found = true;
        }
    }
    // Each cap counts only on its own side of the cylinder (both, for a capsule that is a sphere).
    for (const float side : {-1.0f, 1.0f}) {
        RayHit cap;
        const Vector3 capCenter(0.0f, side * halfHeight, 0.0f);
        if (RaySphere(origin - capCenter, direction, radius, maxDistance, cap) && cap.distance < best.distance) {
            const float y = origin.y + direction.y * cap.distance;
            // The tolerance overlaps the cylinder's range, so rounding at the seam leaves no gap.
            // With halfHeight 1, a level ray at y = 1.3 can take the cap, while one at y = 0.8 is
            // left to the cylinder.
            if (side * y >= halfHeight - kSurfaceEpsilon) {
                best = cap;
                found = true;
            }
        }
    }
    if (found)
        hit = best;
    return found;
}

Vector3 ClosestPointOnBox(const Vector3& point, const Vector3& halfExtents)
{
    return {std::clamp(point.x, -halfExtents.x, halfExtents.x), std::clamp(point.y, -halfExtents.y, halfExtents.y),
            std::clamp(point.z, -halfExtents.z, halfExtents.z)};
}

Vector3 ClosestPointOnSphere(const Vector3& point, float radius)
{
    // Points inside come back unchanged, which also keeps a zero distance out of the division.
    const float distance = point.magnitude();
    return distance <= radius ? point : point * (radius / distance);
}

Vector3 ClosestPointOnCapsule(const Vector3& point, float radius, float halfHeight)
{
    const Vector3 axisPoint = ClosestPointOnSegment(point, {0, -halfHeight, 0}, {0, halfHeight, 0});
    return axisPoint + ClosestPointOnSphere(point - axisPoint, radius);
}

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b)
{
    const Vector3 ab = b - a;
    const float lengthSquared = ab.sqrMagnitude();
    // Too short to divide by; a capsule with halfHeight 0 ends up here and acts as a sphere.
    if (lengthSquared < 1e-12f)
        return a;
    const float t = std::clamp(Vector3::Dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

// Voronoi regions of the triangle, as in Ericson's Real-Time Collision Detection.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c)
{
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = Vector3::Dot(ab, ap);
    const float d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp);
    const float d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    // vc, and later vb and va, are unscaled weights of the corners; one at or below 0 puts the
    // point beyond the opposite edge. For a = (0, 0, 0), b = (4, 0, 0), c = (0, 4, 0) and p = (1,
    // -1, 5), vc = -64 and the result lies 4 / 16 along ab, at (1, 0, 0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp);
    const float d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Inside the face. The same triangle with p = (1, 1, 5) has va = 128 and vb = vc = 64, so a
    // quarter of each edge is added: (1, 1, 0).
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

} // namespace engine::ShapeMath
