/*
 * Announces the held gun's pattern and time limit through a static event.
 */
#include "time/LocationHitComboPattern.h"

#include "signals/WeaponManagerSignals.h"
#include "time/GunItem.h"

namespace slowfire {

void LocationHitComboPattern::OnEnable()
{
    subs_.Add(WeaponManagerSignals::OnPickupWeapon, this, &LocationHitComboPattern::SendPattern);
    SendPattern();
}

void LocationHitComboPattern::Start()
{
    // LocationHitManager subscribes in its own Start, so the send from OnEnable can come before it
    // listens.
    SendPattern();
}

void LocationHitComboPattern::SendPattern()
{
    const GunItem* item = itemStatus.Get();
    if (item && !item->onGround() && isActiveAndEnabled())
        OnSendComboPattern.Raise(combo, comboTimer);
}

} // namespace slowfire
