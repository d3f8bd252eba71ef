#pragma once
#include "platform/math/Vector3.h"

namespace engine {

struct TrailPoint {
    Vector3 position;
    float age = 0.0f; // seconds since it was laid
};

} // namespace engine
