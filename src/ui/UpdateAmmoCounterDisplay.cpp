/*
 * Turns weapon and time signals into the visibility of one HUD text, with each show and hide after
 * Start going through SetShown.
 */
#include "ui/UpdateAmmoCounterDisplay.h"

#include "platform/ui/Text.h"
#include "signals/TimeManagerSignals.h"
#include "signals/WeaponManagerSignals.h"
#include "signals/WeaponSignals.h"

namespace slowfire {

// Hidden until a manual reload shows it (the second gun's too, whether one is held or not).
void UpdateAmmoCounterDisplay::Start()
{
    if (engine::Text* counter = text.Get())
        counter->SetEnabled(false);
    // Bound until destruction rather than until a disable, so onAkimbo goes on following the pair.
    lifetime_.Add(WeaponSignals::OnManualReload, this, &UpdateAmmoCounterDisplay::Show);
    lifetime_.Add(WeaponSignals::OnFinishSpecialMag, this, &UpdateAmmoCounterDisplay::Hide);
    lifetime_.Add(TimeManagerSignals::OnEndSlowMo, this, &UpdateAmmoCounterDisplay::Hide);
    lifetime_.Add(TimeManagerSignals::OnResumeGame, this, &UpdateAmmoCounterDisplay::Hide);
    lifetime_.Add(WeaponManagerSignals::OnAkimbo, this, &UpdateAmmoCounterDisplay::AkimboOn);
    lifetime_.Add(WeaponManagerSignals::OnAkimboDisable, this, &UpdateAmmoCounterDisplay::AkimboOff);
}

void UpdateAmmoCounterDisplay::SetShown(bool shown)
{
    // Only the second gun's counter is held back here, for hides as well as shows; the first gun's
    // passes whatever onAkimbo says.
    if (secondAmmoCounter && !onAkimbo)
        return;
    if (engine::Text* counter = text.Get())
        counter->SetEnabled(shown);
}

} // namespace slowfire
