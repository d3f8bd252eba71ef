#pragma once
#include "platform/math/Vector3.h"

namespace slowfire {

// The layout of the firing range ("Range" in content/build.json) as the scripted player
// knows it: a row of training targets at the far end, the firing line before them, a row
// of low cover with gaps between the spawn and the line, and the weapon stand on the right.
class FiringRange {
public:
    static constexpr int kTargetCount = 6;
    static constexpr float kHeadAbovePlate = 0.75f; // metres from a plate's centre up to its head's

    // The centre of a target's plate, lane 0 on the left.
    static engine::Vector3 TargetPosition(int lane);
    // Where to stand on the firing line to shoot lane's target.
    static engine::Vector3 LanePosition(int lane);
    // In front of the weapon stand's SMG.
    static engine::Vector3 PickupPosition();
    // Where to head for next on the way from 'from' to 'to': through the nearest gap in the
    // row of low cover when the way crosses it, else 'to' itself.
    static engine::Vector3 NextWaypoint(const engine::Vector3& from, const engine::Vector3& to);
};

} // namespace slowfire
