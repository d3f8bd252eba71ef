/*
 * A coroutine started in Start calls Move after each physics step, while Update only turns the
 * presence of riders into the flags that ShouldMove reads. Move steps the body toward
 * currentWaypoint, snaps to it on arrival, selects the next one and shifts the riders by the same
 * displacement. Without a Rigidbody the coroutine is not started, so the platform stays still.
 */
#include "player/MovingPlatformOnTrigger.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "player/TriggerAreaCheckParent.h"

#include <string>

namespace slowfire {

namespace {

constexpr float kArrived = 1e-5f;
constexpr std::string_view kNoWaypoints = "No waypoints have been assigned to 'MovingPlatform'!";
constexpr std::string_view kNoBody = "MovingPlatformOnTrigger: the platform has no Rigidbody: '";
constexpr std::string_view kResetOutside = "MovingPlatformOnTrigger: resetPosIndex is outside the waypoints; clamped: '";

engine::Vector3 PositionOf(const engine::Handle<engine::GameObject>& waypoint)
{
    return waypoint ? waypoint->transform().position() : engine::Vector3::zero();
}

} // namespace

void MovingPlatformOnTrigger::Start()
{
    const int lastIndex = static_cast<int>(waypoints.size()) - 1;
    // In a forward loop, a platform placed on its last waypoint arrives at once on the first
    // ridden step and goes on to waypoint 0.
    currentWaypointIndex = lastIndex;
    body_ = GetComponent<engine::Rigidbody>();
    if (!body_) {
        engine::Debug::LogError(std::string(kNoBody) + gameObject().name() + "'");
        return;
    }
    body_->constraints = engine::kFreezeRotation;
    body_->useGravity = false;
    body_->isKinematic = true;
    area_ = GetComponentInChildren<TriggerAreaCheckParent>();
    if (waypoints.empty()) {
        engine::Debug::LogWarning(kNoWaypoints);
    } else {
        if (resetPosIndex < 0 || resetPosIndex > lastIndex) {
            engine::Debug::LogWarning(std::string(kResetOutside) + gameObject().name() + "'");
            // SelectWaypoint indexes without a check, so the value must be valid from here on.
            // With a single waypoint the default of 1 becomes 0.
            resetPosIndex = engine::Mathf::Clamp(resetPosIndex, 0, lastIndex);
        }
        currentWaypoint = waypoints[lastIndex];
    }
    StartCoroutine(RunPlatform());
}

void MovingPlatformOnTrigger::Update()
{
    if (!area_ || !area_->HasRiders()) {
        isOnPlatform = false;
        if (GoBackAfterUse) {
            // Only the index changes, not currentWaypoint: the platform finishes the leg it is on,
            // and Move then selects resetPosIndex because nobody rides.
            currentWaypointIndex = 1;
            reachLastCheckpoint = false;
            GoBackToDefaultPos = true;
        }
        return;
    }
    isWaiting = false;
    isOnPlatform = true;
}

engine::Coroutine MovingPlatformOnTrigger::RunPlatform()
{
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        // The loop outlives a finished one-way run, since Update clears reachLastCheckpoint when a
        // platform with GoBackAfterUse is left.
        if (!(OneWay && reachLastCheckpoint))
            Move();
    }
}

engine::Coroutine MovingPlatformOnTrigger::PauseAtWaypoint()
{
    isPause = true;
    co_await engine::WaitForSeconds{waitTime};
    isPause = false;
}

void MovingPlatformOnTrigger::Move()
{
    if (!ShouldMove())
        return;
    const engine::Vector3 from = body_->position();
    const engine::Vector3 target = PositionOf(currentWaypoint);
    const engine::Vector3 toTarget = target - from;
    const float remaining = toTarget.magnitude();
    const engine::Vector3 direction = remaining < kArrived ? engine::Vector3::zero() : toTarget / remaining;
    const engine::Vector3 step = direction * (movementSpeed * time().fixedDeltaTime);
    engine::Vector3 to = from + step;
    // At speed 10 and a fixed step of 0.02 s a step is 0.2 units, so with 0.15 left the platform
    // snaps instead of passing the waypoint. The zero-step test catches one that is already there,
    // whose direction was set to zero.
    if (remaining <= step.magnitude() || step == engine::Vector3::zero()) {
        to = target;
        AdvanceWaypoint();
        if (!isOnPlatform)
            SelectWaypoint(resetPosIndex);
    }
    body_->MovePosition(to);
    // On the snapping step the platform moves less than a full step; so do its riders.
    MoveRiders(to - from);
}

bool MovingPlatformOnTrigger::ShouldMove() const
{
    // A platform without speed stays put instead of jumping to its waypoint.
    if (waypoints.empty() || !body_ || movementSpeed <= 0.0f)
        return false;
    return GoBackToDefaultPos || (isOnPlatform && !isWaiting && !isPause);
}

void MovingPlatformOnTrigger::AdvanceWaypoint()
{
    GoBackToDefaultPos = false;
    if (currentWaypointIndex == 1)
        reachLastCheckpoint = false;
    if (currentWaypointIndex == 0)
        reachLastCheckpoint = true;
    const int count = static_cast<int>(waypoints.size());
    // With three waypoints, forward from 2 gives 3, which wraps to 0, or stays at 2 and ends a
    // one-way run without GoBackAfterUse. Reverse from 0 gives -1 and wraps to 2.
    int next = currentWaypointIndex + (reverseDirection ? -1 : 1);
    if (next >= count) {
        if (GoBackAfterUse || !OneWay) {
            next = 0;
        } else {
            // A forward one-way run has nothing after its last waypoint: it ends there.
            next = count - 1;
            reachLastCheckpoint = true;
        }
    }
    if (next < 0)
        next = count - 1;
    SelectWaypoint(next);
    if (!GoBackAfterUse)
        StartCoroutine(PauseAtWaypoint());
}

void MovingPlatformOnTrigger::SelectWaypoint(int index)
{
    currentWaypointIndex = index;
    currentWaypoint = waypoints[index];
}

void MovingPlatformOnTrigger::MoveRiders(const engine::Vector3& displacement)
{
    if (!area_)
        return;
    // Each rider moves from its own position, so it keeps its place on the platform; handles that
    // have gone empty are skipped.
    for (const engine::Handle<engine::Rigidbody>& rider : area_->Riders())
        if (rider)
            rider->MovePosition(rider->position() + displacement);
}

} // namespace slowfire
