#pragma once
#include "platform/math/Vector3.h"

namespace engine {
class Scene;
}

namespace slowfire {

// The firing range, built in code: a walled yard with a firing line, low cover, crates, a
// glass pane, a weapon stand and a row of coloured training targets at the far end.
class FiringRange {
public:
    static constexpr int kTargetCount = 6;
    static constexpr const char* kSceneName = "FiringRange";

    // Scene builder for the build table.
    static bool Build(engine::Scene& scene);

    // The centre of a target's plate, lane 0 on the left.
    static engine::Vector3 TargetPosition(int lane);
    // Where to stand on the firing line to shoot lane's target.
    static engine::Vector3 LanePosition(int lane);
    // In front of the weapon stand.
    static engine::Vector3 PickupPosition();
};

} // namespace slowfire
