/*
 * Draws a heal amount on enabling, follows a hurt player who touches the trigger, and heals on
 * arrival. OnTriggerEnter sets isFollowing, and Update clears it or runs PickupAction each frame.
 */
#include "progression/HealthPickup.h"

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "player/PlayerHealth.h"
#include "time/ScreenColorEffect.h"

namespace slowfire {

namespace {

// Without a player there is nobody to heal.
bool PlayerIsHurt()
{
    const PlayerHealth* player = PlayerHealth::Instance();
    return player && player->currentHealth < player->maxHealth;
}

} // namespace

void HealthPickup::OnEnable()
{
    Pickup::OnEnable();
    // Drawn anew at each enabling and rounded to a whole number, so a reused pickup gets a fresh
    // size.
    healValue = static_cast<float>(engine::Mathf::RoundToInt(world().random.Range(minValue, maxValue)));
    // With the defaults, a heal of 15 gives 15 / 25 + 0.3 = 0.9; a maximum of 0 or less leaves
    // minScale.
    const float scale = maxValue > 0.0f ? healValue / maxValue + minScale : minScale;
    transform().SetLocalScale(engine::Vector3::one() * scale);
}

void HealthPickup::OnTriggerEnter(engine::Collider& other)
{
    if (IsPlayer(other.gameObject()))
        isFollowing = PlayerIsHurt();
}

void HealthPickup::Update()
{
    // Once health is full the chase ends, and the player must enter the trigger again to restart
    // it.
    if (!PlayerIsHurt())
        isFollowing = false;
    else if (isFollowing)
        PickupAction();
}

void HealthPickup::PickupAction()
{
    ShowTrail(true);
    if (!FlyTowardsPlayer())
        return;
    if (ScreenColorEffect* flash = ScreenColorEffect::Instance())
        flash->ScreenEffect(profileIndex, kEffectDuration);
    // Update has just found a hurt player through PlayerIsHurt, so the instance is used without
    // another check.
    PlayerHealth::Instance()->Heal(healValue);
    Collect();
}

} // namespace slowfire
