/*
 * Tells the walker controller when an airborne player meets an obstacle. Two paths lead there: a
 * short capsule cast on each physics step and the collision callback, both limited to the obstacle
 * layers and the airborne states. The controller can be told repeatedly about the same wall.
 */
#include "player/WallDetectorInDive.h"

#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Mover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WalkerController.h"
#include "player/CustomWalkerController.h"

#include <algorithm>

namespace slowfire {

namespace {

// Further than the gap the mover keeps from a wall it is pressed against.
constexpr float kContactReach = 0.05f;

} // namespace

void WallDetectorInDive::Awake()
{
    mover_ = GetComponent<engine::Mover>();
}

void WallDetectorInDive::FixedUpdate()
{
    // The state test comes first to spare grounded steps the cast; ObstacleAhead also proves that
    // controller is set before it is used.
    if (IsAirborne() && ObstacleAhead())
        controller->OnContactInDive();
}

void WallDetectorInDive::OnCollisionEnter(const engine::Collision& collision)
{
    if (collision.gameObject)
        Hit(*collision.gameObject);
}

bool WallDetectorInDive::IsAirborne() const
{
    using State = engine::WalkerController::ControllerState;
    if (!characterState)
        return false;
    // The shared integer is read as the enum, so whatever writes it must use the same numbering.
    const auto state = static_cast<State>(characterState->RuntimeValue);
    return state == State::Falling || state == State::Rising || state == State::Jumping;
}

bool WallDetectorInDive::ObstacleAhead() const
{
    if (!controller || !mover_ || !mover_->capsule())
        return false;
    const engine::Vector3 up = transform().up();
    // Only motion across the up axis counts: with up along y, momentum (3, -10, 4) becomes (3, 0,
    // 4), then (0.6, 0, 0.8). Purely vertical motion leaves no heading and no cast.
    const engine::Vector3 heading = engine::Vector3::ProjectOnPlane(controller->GetMomentum(), up).normalized();
    if (heading == engine::Vector3::zero())
        return false;
    const engine::CapsuleCollider& capsule = *mover_->capsule();
    const engine::Vector3 centre = capsule.transform().TransformPoint(capsule.center);
    // Offset from the centre to each end sphere's centre: height 2 and radius 0.5 give 0.5. The
    // clamp handles a capsule no taller than its diameter.
    const engine::Vector3 half = up * std::max(0.0f, capsule.height * 0.5f - capsule.radius);
    engine::QueryFilter filter;
    filter.layerMask = obstacleLayers;
    filter.triggers = engine::QueryTriggerInteraction::Ignore;
    // The cast starts inside the player's own capsule, which must not count as a hit.
    filter.ignoreBody = mover_->body();
    engine::RaycastHit hit;
    return engine::PhysicsWorld::Ensure(world()).CapsuleCast(centre - half, centre + half, capsule.radius, heading,
                                                            hit, kContactReach, filter);
}

void WallDetectorInDive::Hit(const engine::GameObject& obstacle)
{
    if (IsAirborne() && controller && obstacleLayers.Contains(obstacle.layer()))
        controller->OnContactInDive();
}

} // namespace slowfire
