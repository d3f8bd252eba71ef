#include "aiming/EnemyAimingPointDetection.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "player/CustomWalkerController.h"
#include "player/FPCameraController.h"

namespace slowfire {

namespace {

constexpr float kSideReach = 1.0f; // world units to the right and to the left
constexpr float kDownReach = 3.0f; // world units below

} // namespace

void EnemyAimingPointDetection::OnEnable()
{
    subs_.Add(CustomWalkerController::OnTheMove, this, &EnemyAimingPointDetection::UpdateHitPos);
    subs_.Add(FPCameraController::OnCameraRot, this, &EnemyAimingPointDetection::UpdateHitPos);
}

// Right, then left, then down: the first surface found is the point.
void EnemyAimingPointDetection::UpdateHitPos()
{
    const engine::Transform& placement = transform();
    const engine::Vector3 origin = placement.position();
    const engine::Vector3 directions[] = {placement.right(), -placement.right(), -placement.up()};
    const float reaches[] = {kSideReach, kSideReach, kDownReach};
    posToFire = engine::Vector3::zero();
    for (int i = 0; i < 3; ++i) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(origin, directions[i], hit, reaches[i])) {
            posToFire = hit.point;
            return;
        }
    }
}

} // namespace slowfire
