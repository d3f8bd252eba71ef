/*
 * Works out scalar maths: range mapping, limited steps, angles, damping and rounding to int. The
 * angle functions build on each other: Repeat folds a difference into one turn, DeltaAngle makes
 * it the short way round, and LerpAngle and MoveTowardsAngle add that to the start angle. Nothing
 * is kept between calls; SmoothDamp's speed lives in the caller's variable.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::Mathf {

float InverseLerp(float a, float b, float value)
{
    if (a == b)
        return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length)
{
    if (length <= 0.0f)
        return 0.0f;
    // floor makes negative input wrap upward: Repeat(-1, 3) is -1 + 3 = 2. The clamp absorbs
    // rounding error at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length)
{
    if (length <= 0.0f)
        return 0.0f;
    t = Repeat(t, length * 2.0f);
    // Folds the second half of the double period back: PingPong(5, 3) is 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target)
{
    // From 350 to 10 the difference -340 repeats to 20; from 10 to 350 it is 340, which becomes
    // -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t)
{
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    // The result is not wrapped: 350 towards 10 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float WrapAngle(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped <= -180.0f)
        wrapped += 360.0f;
    else if (wrapped > 180.0f)
        wrapped -= 360.0f;
    return wrapped;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed)
{
    // The floor keeps omega finite when smoothTime is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed; the working target moves closer to
    // match.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

bool Approximately(float a, float b)
{
    // The absolute floor of 8e-6 takes over for values below 8 in size, as a relative tolerance
    // would vanish near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Round(float value)
{
    return std::nearbyint(value); // default rounding mode: to nearest, ties to even
}

namespace {

// A whole float as an int, held at int's ends (NaN as 0): casting a float past them is
// undefined, and designer numbers (a damage times a multiplier) can get there.
int SaturatedInt(float whole)
{
    constexpr float kPastMax = 2147483648.0f; // 2^31, the first float above INT_MAX
    if (std::isnan(whole))
        return 0;
    if (whole >= kPastMax)
        return std::numeric_limits<int>::max();
    // -2^31 is exactly INT_MIN and fits, so this bound is strict while the upper one is not.
    if (whole < -kPastMax)
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

} // namespace

int RoundToInt(float value) { return SaturatedInt(Round(value)); }
int FloorToInt(float value) { return SaturatedInt(std::floor(value)); }
int CeilToInt(float value) { return SaturatedInt(std::ceil(value)); }

} // namespace engine::Mathf
