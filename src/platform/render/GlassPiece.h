#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// A shard of a shattered pane, in world space.
struct GlassPiece {
    Vector3 position;
    Quaternion rotation;
    Vector3 size;            // metres
    Vector3 velocity;        // metres per second
    float age = 0.0f;        // seconds since the shatter
};

} // namespace engine
