/*
 * Works out positions on the range from a few constants: x runs across the lanes, z from the cover
 * towards the targets. NextWaypoint keeps no state, so a walk is made of repeated calls with the
 * current position.
 */
#include "FiringRange.h"

#include <array>
#include <cmath>

namespace slowfire {
namespace {

using engine::Vector3;

constexpr float kTargetRow = 24.0f;
constexpr float kFiringLine = 9.0f;
constexpr float kLaneSpacing = 4.0f;
constexpr float kCoverRow = 4.0f;
constexpr float kCoverHalfDepth = 0.25f;
// Clear of the cover and of a walker's radius on either side, and of the weapon stand.
constexpr std::array<float, 4> kCoverGapsX{-11.6f, -4.5f, 4.5f, 11.6f};
constexpr float kCoverClearance = 1.2f;

// Centres the lanes on x = 0: lane 0 is at (0 - 2.5) * 4 = -10, lane 5 at 10.
float LaneX(int lane) { return (static_cast<float>(lane) - (FiringRange::kTargetCount - 1) * 0.5f) * kLaneSpacing; }

} // namespace

Vector3 FiringRange::TargetPosition(int lane) { return {LaneX(lane), 1.55f, kTargetRow}; }

Vector3 FiringRange::LanePosition(int lane) { return {LaneX(lane), 0.0f, kFiringLine}; }

Vector3 FiringRange::PickupPosition() { return {12.0f, 0.0f, 0.0f}; }

Vector3 FiringRange::NextWaypoint(const Vector3& from, const Vector3& to)
{
    // The row with its clearance spans z 2.55 to 5.45. From (12, 0, 0) to (10, 0, 9) the middle x
    // is 11, so the first stop is (11.6, 0, 2.55); asked again from there, the answer is the goal.
    const float nearSide = kCoverRow - kCoverHalfDepth - kCoverClearance;
    const float farSide = kCoverRow + kCoverHalfDepth + kCoverClearance;
    const bool crosses = (from.z < nearSide && to.z > farSide) || (from.z > farSide && to.z < nearSide);
    const bool inRow = from.z >= nearSide && from.z <= farSide;
    if (!crosses && !inRow)
        return to;
    float gap = kCoverGapsX[0];
    for (float x : kCoverGapsX)
        if (std::fabs(x - (from.x + to.x) * 0.5f) < std::fabs(gap - (from.x + to.x) * 0.5f))
            gap = x;
    if (inRow) // in the gap already: go straight through it
        return std::fabs(from.x - gap) < 0.5f ? to : Vector3{gap, 0.0f, from.z};
    return {gap, 0.0f, from.z < to.z ? nearSide : farSide};
}

} // namespace slowfire
