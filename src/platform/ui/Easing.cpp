/*
 * Maps progress onto easing curves with pure functions and no shared state. Evaluate clamps the
 * input, settles both ends itself and sends the rest to a few base curves. Most out-curves are
 * mirrored in-curves and most in-out curves join two half-size copies, but back and elastic have
 * their own in-out formulas, and bounce starts from its out-curve.
 */
#include "platform/ui/Easing.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace engine::Easing {

namespace {

constexpr float kBack = 1.70158f;           // 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
// sin(10t * kElastic) repeats every 0.3 of t; the in-out wave below, at 20t, every 0.225.
constexpr float kElastic = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOut = 2.0f * Mathf::PI / 4.5f;

// Four parabolas, each shifted to its own low point. As n equals d squared, the pieces meet at 1:
// at t = 2/d the second gives 0.25 + 0.75.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float InElastic(float t) { return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic); }

float InOutBack(float t)
{
    const float u = 2.0f * t;
    if (t < 0.5f)
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
    // v runs from -1 to 0 here; both halves give 0.5 at t = 0.5.
    const float v = u - 2.0f;
    return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
}

float InOutElastic(float t)
{
    const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    if (t < 0.5f)
        return -std::exp2(20.0f * t - 10.0f) * wave / 2.0f;
    return std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

// The mirror of an in-curve: out(t) = 1 - in(1 - t).
template <class F>
float Mirror(F in, float t)
{
    return 1.0f - in(1.0f - t);
}
// Half speed in, half speed out.
template <class F>
float InOut(F in, float t)
{
    // For Quad at 0.75 this is 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

} // namespace

float Evaluate(Ease ease, float t)
{
    t = Mathf::Clamp01(t);
    // The formulas can miss the ends slightly: InElastic alone gives about -0.0005 at 0.
    if (t <= 0.0f || t >= 1.0f)
        return t; // exact ends, whatever the curve's rounding
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return Quad(t);
    case Ease::OutQuad: return Mirror(Quad, t);
    case Ease::InOutQuad: return InOut(Quad, t);
    case Ease::InCubic: return Cubic(t);
    case Ease::OutCubic: return Mirror(Cubic, t);
    case Ease::InOutCubic: return InOut(Cubic, t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Mirror(InBack, t);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(InBounce, t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return Mirror(InElastic, t);
    case Ease::InOutElastic: return InOutElastic(t);
    }
    // Reached only by a value that is not one of the enumerators.
    return t;
}

} // namespace engine::Easing
