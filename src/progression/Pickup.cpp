/*
 * Runs one use of a pooled collectible, from activation to deactivation. OnEnable resets the
 * flight state, starts two independent timers and drops the object onto the ground. Derived
 * classes call IsPlayer to set the target, then FlyTowardsPlayer each frame until it returns true,
 * then Collect. Timeout and collection both end in FinishPickup, but only collection raises
 * OnCollected.
 */
#include "progression/Pickup.h"

#include "platform/animation/ClipPlayer.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

#include <algorithm>

namespace slowfire {

namespace {
constexpr const char* kPlayerTag = "Player";
}

void Pickup::OnEnable()
{
    // Must precede the coroutines, because WarnBeforeDespawn waits on this value: a despawnTimer
    // of 10 warns at 5.
    warningTime = despawnTimer * 0.5f;
    StartCoroutine(WarnBeforeDespawn());
    StartCoroutine(Despawn());
    transform().SetParent(nullptr, true);
    ShowTrail(false);
    isFollowing = false;
    // Velocity left from an earlier flight would otherwise carry into the next one.
    _velocity = engine::Vector3{};
    // This is a smoothing time, so a larger draw gives a slower flight.
    smoothTime_ = std::max(kMinSmoothTime, world().random.Range(minSpeedModifier, maxSpeedModifier));
    PlayAnimation("PickupSpawn", false);
    PlayAnimation("PickupFloat", true);
    SettleOnGround();
}

void Pickup::SettleOnGround()
{
    engine::RaycastHit hit;
    engine::QueryFilter filter;
    filter.layerMask = groundLayerMask;
    // With no hit within the probe length, the pickup stays where it was dropped.
    if (engine::PhysicsWorld::Ensure(world()).Raycast(transform().position(), -transform().up(), hit, kGroundProbe,
                                                      filter))
        transform().SetPosition(hit.point + groundOffset);
}

void Pickup::PlayAnimation(const char* clip, bool queued)
{
    engine::ClipPlayer* player = animationPlayer.Get();
    if (!player)
        return;
    if (queued)
        player->PlayQueued(clip);
    else
        player->Play(clip);
}

engine::Coroutine Pickup::WarnBeforeDespawn()
{
    co_await engine::WaitForSeconds{warningTime};
    PlayAnimation("PickupAlmostGone", false);
}

engine::Coroutine Pickup::Despawn()
{
    co_await engine::WaitForSeconds{despawnTimer};
    transform().SetPosition(engine::Vector3{});
    FinishPickup();
}

bool Pickup::IsPlayer(engine::GameObject& object)
{
    if (!object.CompareTag(kPlayerTag))
        return false;
    player_ = &object;
    return true;
}

bool Pickup::FlyTowardsPlayer()
{
    engine::GameObject* player = player_.Get();
    const float deltaTime = time().deltaTime;
    // Returning false here also means nothing is collected in a frozen frame, even within range.
    if (!player || deltaTime <= 0.0f)
        return false;
    const engine::Vector3 target = player->transform().position();
    const engine::Vector3 position =
        engine::Vector3::SmoothDamp(transform().position(), target, _velocity, smoothTime_, deltaTime);
    transform().SetPosition(position);
    return engine::Vector3::Distance(position, target) <= pickupRange;
}

void Pickup::ShowTrail(bool shown)
{
    if (engine::GameObject* line = trail.Get())
        line->SetActive(shown);
}

void Pickup::FinishPickup()
{
    isFollowing = false;
    ShowTrail(false);
    gameObject().SetActive(false);
}

void Pickup::Collect()
{
    OnCollected.Raise();
    FinishPickup();
}

} // namespace slowfire
