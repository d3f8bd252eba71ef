/*
 * Starts a homing flight when the player touches the drop, and gives the ammunition on arrival.
 */
#include "progression/AmmoPickup.h"

#include "platform/physics/Collider.h"
#include "time/ScreenColorEffect.h"
#include "weapons/AmmoManager.h"

namespace slowfire {

void AmmoPickup::OnTriggerEnter(engine::Collider& other)
{
    if (IsPlayer(other.gameObject()) && !ReserveIsFull())
        isFollowing = true;
}

void AmmoPickup::Update()
{
    // Filling up in mid-flight cancels the chase; having room again does not resume it, since only
    // a new trigger entry does.
    if (ReserveIsFull())
        isFollowing = false;
    else if (isFollowing)
        PickupAction();
}

void AmmoPickup::PickupAction()
{
    ShowTrail(true);
    if (!FlyTowardsPlayer())
        return;
    if (ScreenColorEffect* flash = ScreenColorEffect::Instance())
        flash->ScreenEffect(profileIndex, effectDuration);
    // Needs no null check: Update gets here only when ReserveIsFull has found a manager.
    AmmoManager::Instance()->AddAmmo(ammoAmount);
    Collect();
}

// Without a reserve there is nothing to fill.
bool AmmoPickup::ReserveIsFull() const
{
    const AmmoManager* reserve = AmmoManager::Instance();
    return !reserve || !reserve->NeedAmmo(ammoAmount);
}

} // namespace slowfire
