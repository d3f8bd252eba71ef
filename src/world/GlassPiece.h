#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// A shard of a shattered pane, in world space.
struct GlassPiece {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 size;            // metres
    engine::Vector3 velocity;        // metres per second
    float age = 0.0f;        // seconds since the shatter
};

} // namespace slowfire
