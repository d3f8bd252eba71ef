/*
 * Draws repeatable pseudo-random numbers and points. Every draw goes through NextBits, which
 * advances the one 64-bit state, so the order and number of calls decide what later calls return.
 */
#include "platform/math/Random.h"

#include <cmath>

namespace engine {

void Random::SetSeed(uint64_t seed)
{
    state_ = seed;
    NextBits();
}

uint64_t Random::NextBits()
{
    // splitmix64: tiny, fast and good enough for gameplay.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::value()
{
    // The top 24 bits fit a float exactly; dividing by 2^24 - 1 lets both 0 and 1 come up.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max)
{
    if (max < min) {
        const float swap = min;
        min = max;
        max = swap;
    }
    return min + (max - min) * value();
}

int Random::Range(int min, int max)
{
    // An empty range returns without a draw, leaving the sequence where it was.
    if (max <= min)
        return min;
    // Widened first, since max - min can exceed an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}

Vector3 Random::insideUnitSphere()
{
    // Redraws from the enclosing cube until a point lands inside, so the number of draws varies.
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector2 Random::insideUnitCircle()
{
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector3 Random::onUnitSphere()
{
    for (;;) {
        const Vector3 p = insideUnitSphere();
        if (p.sqrMagnitude() > 1e-4f)
            return p.normalized();
    }
}

} // namespace engine
