#pragma once
#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers. Angles are in degrees wherever the API takes one.
namespace Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

constexpr float Clamp(float value, float a, float b)
{
    // Bounds may come in either order; a crossed pair is ordered first.
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    return value < lo ? lo : (value > hi ? hi : value);
}
constexpr int Clamp(int value, int a, int b)
{
    const int lo = a < b ? a : b;
    const int hi = a < b ? b : a;
    return value < lo ? lo : (value > hi ? hi : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// 0 when a == b, so callers never divide by zero.
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
// Shortest signed difference between two angles, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Wraps an angle to (-180, 180].
float WrapAngle(float degrees);
// Critically damped spring towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
bool Approximately(float a, float b);
// Rounds to the nearest integer, halves going to the even integer (2.5 -> 2, 3.5 -> 4).
// These three hold at the ends of int past its range, and give 0 for NaN.
int RoundToInt(float value);
float Round(float value);
int FloorToInt(float value);
int CeilToInt(float value);

} // namespace Mathf
} // namespace engine
