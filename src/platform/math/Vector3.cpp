/*
 * Computes blends, limited steps, angles and projections of vectors. Short or zero vectors are
 * caught before a division by their length, so they do not turn into NaN. RotateTowards combines
 * Angle for the turn, Slerp for the direction and the scalar MoveTowards for the length.
 */
#include "platform/math/Vector3.h"

#include "platform/math/Mathf.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
}

Vector3 Vector3::normalized() const
{
    const float m = magnitude();
    return m > kNormalizeEpsilon ? *this / m : Vector3{};
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t)
{
    t = Mathf::Clamp01(t);
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    // A zero end has no direction to turn, so the blend is straight.
    if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon)
        return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float cosine = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    const float theta = std::acos(cosine) * t;
    // What is left of dirB without its part along dirA spans the plane of the turn. From (1, 0, 0)
    // to (0, 0, 3) at t = 0.5 the result is a 45 degree direction times length 2, about (1.41, 0,
    // 1.41).
    Vector3 orthogonal = dirB - dirA * cosine;
    if (orthogonal.sqrMagnitude() < 1e-10f) {
        // Parallel or opposite: pick any perpendicular axis.
        if (cosine > 0.0f)
            return LerpUnclamped(a, b, t);
        // The choice of helper axis avoids one nearly parallel to dirA, whose cross product would
        // vanish.
        orthogonal = Cross(dirA, std::fabs(dirA.x) < 0.9f ? right() : up());
    }
    orthogonal = orthogonal.normalized();
    const Vector3 direction = dirA * std::cos(theta) + orthogonal * std::sin(theta);
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance)
{
    const Vector3 delta = target - current;
    const float distance = delta.magnitude();
    // The zero test matters when maxDistance is negative: it stops a division by zero.
    if (distance <= maxDistance || distance == 0.0f)
        return target;
    return current + delta / distance * maxDistance;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxMagnitude)
{
    const float angle = Angle(current, target) * Mathf::Deg2Rad;
    const float lengthCurrent = current.magnitude();
    const float length = Mathf::MoveTowards(lengthCurrent, target.magnitude(), maxMagnitude);
    if (angle <= maxRadians || angle == 0.0f)
        return target.normalized() * length;
    return Slerp(current.normalized(), target.normalized(), maxRadians / angle).normalized() * length;
}

float Vector3::Angle(const Vector3& from, const Vector3& to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    const float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal)
{
    const float lengthSquared = onNormal.sqrMagnitude();
    if (lengthSquared < 1e-12f)
        return {};
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) on (0, 2, 0) is 8
    // / 4 times it, (0, 4, 0).
    return onNormal * (Dot(v, onNormal) / lengthSquared);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal)
{
    // A near-zero planeNormal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal)
{
    // Relies on a unit normal: (1, -1, 0) off (0, 1, 0) has dot -1 and becomes (1, 1, 0).
    return direction - normal * (2.0f * Dot(direction, normal));
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength)
{
    const float lengthSquared = v.sqrMagnitude();
    if (lengthSquared <= maxLength * maxLength)
        return v;
    return v / std::sqrt(lengthSquared) * maxLength;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float deltaTime)
{
    // Each axis is its own spring, with no speed limit.
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

} // namespace engine
