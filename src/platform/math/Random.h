#pragma once
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace engine {

// The one random source of a world. Seedable, so a seeded run repeats exactly.
class Random {
public:
    explicit Random(uint64_t seed = 1) { SetSeed(seed); }

    void SetSeed(uint64_t seed);

    // A float in [min, max]; a crossed range is ordered first.
    float Range(float min, float max);
    // An int in [min, max), like a die: max itself is never returned. An empty range gives min.
    int Range(int min, int max);
    // A float in [0, 1].
    float value();
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    Vector3 onUnitSphere();

private:
    uint64_t NextBits();

    uint64_t state_ = 0;
};

} // namespace engine
