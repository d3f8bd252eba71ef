/*
 * Defines the three-float vector that positions, directions, scales and Euler angles share. Simple
 * arithmetic is inline and mostly usable at compile time; the longer operations are only declared
 * here. Nothing records whether a vector is a position or a unit direction, so callers must
 * normalise where a function relies on it.
 */
#pragma once
#include <cmath>

namespace engine {

// Left-handed, y up: +x right, +y up, +z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // There is no test for zero: dividing by 0 gives infinities or NaN, so check the length first.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Compares exactly, component by component, with no tolerance.
    constexpr bool operator==(const Vector3&) const = default;
    // 0 is x and 1 is y; every other index reads z, with no range check.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Avoids the square root; compare it with a squared limit.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // The zero vector stays zero instead of becoming NaN.
    Vector3 normalized() const;

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs and flips when they are swapped: up cross forward
    // is right, forward cross up is left.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    // Holds t in 0 to 1, while LerpUnclamped goes past the ends.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    // Spherical interpolation of directions: the result's length is interpolated too.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // Returns the target itself once it is within maxDistance, so repeated steps arrive exactly.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    // The turn limit is in radians although Angle reports degrees; maxMagnitude limits the change
    // in length, not the length itself.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxMagnitude);
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees from 'from' to 'to', positive when clockwise seen looking along 'axis'.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // Removes the part of v along planeNormal, leaving the part that lies in the plane.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    // Keep one velocity per moving value and pass it back on each call; it is both read and
    // written.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float deltaTime);
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

} // namespace engine
