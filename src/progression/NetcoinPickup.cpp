/*
 * The player's touch starts the flight, and each frame then moves the coin until it arrives and
 * pays out once, since collecting clears isFollowing.
 */
#include "progression/NetcoinPickup.h"

#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "platform/physics/Collider.h"
#include "time/ScreenColorEffect.h"

namespace slowfire {

void NetcoinPickup::OnTriggerEnter(engine::Collider& other)
{
    if (IsPlayer(other.gameObject()))
        isFollowing = true;
}

void NetcoinPickup::Update()
{
    if (isFollowing)
        PickupAction();
}

void NetcoinPickup::PickupAction()
{
    if (!FlyTowardsPlayer())
        return;
    if (netCoinAmmount)
        netCoinAmmount->RuntimeValue += amount;
    if (ScreenColorEffect* flash = ScreenColorEffect::Instance())
        flash->ScreenEffect(profileIndex, kEffectDuration);
    if (OnCoinCollected)
        OnCoinCollected->Raise();
    // Comes last because it deactivates this object, after the count, flash and event.
    Collect();
}

} // namespace slowfire
