#pragma once
#include "platform/core/Template.h"

namespace slowfire {

// A small level built in code to try the player rig in: flat ground round the origin, a
// wall on the obstacle layer 10 units ahead of the start, and a moving platform 30 units
// to the right that, once ridden, loops up, across and back down.
class PlatformTestLevel {
public:
    static constexpr int kObstacleLayer = 9;

    static engine::Template Template();
};

} // namespace slowfire
