/*
 * Builds, blends and takes apart rotations stored as unit quaternions. The builders start from
 * angles, an axis or directions, and give the identity when a direction they need is too short to
 * normalise. q and -q are the same rotation, so the blending and angle functions look at the sign
 * or size of the dot product first. RotateTowards measures with Angle, then steps with Slerp.
 */
#include "platform/math/Quaternion.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float PositiveDegrees(float radians)
{
    float degrees = radians * Mathf::Rad2Deg;
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    // A tiny negative angle would otherwise read as almost 360 after the wrap.
    if (degrees >= 360.0f - 1e-4f)
        degrees = 0.0f;
    return degrees;
}

} // namespace

Quaternion Quaternion::Euler(float pitch, float yaw, float roll)
{
    // The rightmost factor acts on a vector first; eulerAngles undoes exactly this order, so the
    // two must change together.
    return AngleAxis(yaw, Vector3::up()) * AngleAxis(pitch, Vector3::right()) * AngleAxis(roll, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis)
{
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f)
        return identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up)
{
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f)
        return identity();
    Vector3 r = Vector3::Cross(up, f);
    // forward lies along up, or up is zero, so another axis stands in; world up would fail too
    // when f is nearly vertical.
    if (r.sqrMagnitude() < 1e-10f)
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f);
    r = r.normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component that is well away from zero. Facing straight
    // back has diagonal -1, 1, -1 and w = 0, so the third branch runs: s = 4 and y = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to)
{
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f)
        return identity();
    const float cosine = Vector3::Dot(a, b);
    // For opposite directions the cross product and 1 + cosine both vanish, so make a half turn
    // about an axis perpendicular to a.
    if (cosine < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // At 90 degrees the cross product has length 1 and w is 1; normalising makes both 0.707, the
    // sine and cosine of the half angle.
    return Quaternion{c.x, c.y, c.z, 1.0f + cosine}.normalized();
}

Quaternion Quaternion::normalized() const
{
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f)
        return identity();
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    t = Mathf::Clamp01(t);
    Quaternion end = b;
    float cosine = Dot(a, b);
    // Negating one end keeps its rotation but takes the shorter way round.
    if (cosine < 0.0f) {
        end = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // Below about 3.6 degrees apart sinTheta gets too small to divide by, and a normalised
    // straight blend is nearly the same.
    if (cosine > 0.9995f)
        return Quaternion{a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                          a.w + (end.w - a.w) * t}
            .normalized();
    const float theta = std::acos(cosine);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb};
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                      a.w + (b.w * sign - a.w) * t}
        .normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // The cap keeps rounding from pushing acos out of its domain.
    const float dot = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees)
{
    const float angle = Angle(from, to);
    // Angle reports 0 below about 0.16 degrees, so the last sliver is closed in one step and the
    // division below has a nonzero divisor.
    if (angle == 0.0f)
        return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const
{
    // Inverse of Ry(yaw) * Rx(pitch) * Rz(roll).
    const Quaternion q = normalized();
    const float sinPitch = Mathf::Clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float pitch, yaw, roll;
    // With the nose straight up or down, yaw and roll turn about the same line, so yaw takes the
    // whole turn.
    if (std::fabs(sinPitch) > 0.99999f) {
        pitch = std::copysign(Mathf::PI / 2.0f, sinPitch);
        yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        roll = 0.0f;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {PositiveDegrees(pitch), PositiveDegrees(yaw), PositiveDegrees(roll)};
}

} // namespace engine
