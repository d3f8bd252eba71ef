#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

// One live particle, in world space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1.0f;
    float age = 0.0f;      // seconds since it was emitted
    float lifetime = 1.0f; // seconds it lives
};

} // namespace engine
