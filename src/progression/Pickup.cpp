#include "progression/Pickup.h"

#include "platform/core/World.h"

namespace slowfire {

namespace {
constexpr const char* kPlayerTag = "Player";
}

void Pickup::OnEnable()
{
    isFollowing = false;
    _velocity = engine::Vector3{};
    smoothTime_ = world().random.Range(minSpeedModifier, maxSpeedModifier);
    ShowTrail(false);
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
    if (!player)
        return false;
    const engine::Vector3 target = player->transform().position();
    const engine::Vector3 position =
        engine::Vector3::SmoothDamp(transform().position(), target, _velocity, smoothTime_, time().deltaTime);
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

} // namespace slowfire
