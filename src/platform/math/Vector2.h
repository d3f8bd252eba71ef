/*
 * A pair of floats with the arithmetic for 2D positions and directions. The plain operators return
 * new values, while the compound ones change the left side and return it. The length helpers build
 * on magnitude(), whose square root keeps them from being constexpr; sqrMagnitude() avoids it when
 * lengths are only compared.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // The zero vector stays zero instead of becoming NaN.
    Vector2 normalized() const
    {
        const float m = magnitude();
        // Lengths up to 1e-5 count as zero too: (3e-6, 4e-6) has length 5e-6 and gives (0, 0).
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance)
    {
        const Vector2 delta = target - current;
        const float distance = delta.magnitude();
        // The zero test matters when maxDistance is negative: the first test then fails at
        // distance 0, and the division below would give NaN.
        if (distance <= maxDistance || distance == 0.0f)
            return target;
        // From (0, 0) to (3, 4) with maxDistance 2: distance 5, direction (0.6, 0.8), result (1.2,
        // 1.6).
        return current + delta / distance * maxDistance;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace engine
