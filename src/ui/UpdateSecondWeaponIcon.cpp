/*
 * Switches the second gun's icon object on and off as the akimbo signals arrive, subscribing on
 * enable.
 */
#include "ui/UpdateSecondWeaponIcon.h"

#include "platform/core/GameObject.h"
#include "signals/WeaponManagerSignals.h"

namespace slowfire {

void UpdateSecondWeaponIcon::OnEnable()
{
    subs_.Add(WeaponManagerSignals::OnAkimbo, this, &UpdateSecondWeaponIcon::Show);
    subs_.Add(WeaponManagerSignals::OnAkimboDisable, this, &UpdateSecondWeaponIcon::Hide);
}

void UpdateSecondWeaponIcon::SetShown(bool shown)
{
    // Without an icon object the signal changes nothing.
    if (engine::GameObject* icon = secondDisplay.Get())
        icon->SetActive(shown);
}

} // namespace slowfire
