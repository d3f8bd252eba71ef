#pragma once
#include "platform/math/Vector3.h"

namespace engine::ShapeMath {

// Exact ray and closest-point tests on primitives centred at the origin of their own space,
// with a unit ray direction. A ray that starts strictly inside misses; one that starts on
// the surface and points inwards hits at distance 0.
struct RayHit {
    float distance = 0.0f;
    Vector3 normal;
};

bool RayBox(const Vector3& origin, const Vector3& direction, const Vector3& halfExtents, float maxDistance,
            RayHit& hit);
bool RaySphere(const Vector3& origin, const Vector3& direction, float radius, float maxDistance, RayHit& hit);
// A capsule along y: segment from -halfHeight to +halfHeight, and the radius around it.
bool RayCapsule(const Vector3& origin, const Vector3& direction, float radius, float halfHeight, float maxDistance,
                RayHit& hit);

Vector3 ClosestPointOnBox(const Vector3& point, const Vector3& halfExtents);
Vector3 ClosestPointOnSphere(const Vector3& point, float radius);
Vector3 ClosestPointOnCapsule(const Vector3& point, float radius, float halfHeight);
Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b);
Vector3 ClosestPointOnTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c);

} // namespace engine::ShapeMath
