/*
 * Redraws the bar from two shared integers when the level signal picked in Start is raised.
 */
#include "ui/UnlockWeaponBar.h"

#include "core/IntVariable.h"
#include "signals/GameManagerSignals.h"

namespace slowfire {

void UnlockWeaponBar::Start()
{
    // Picked once; changing updateOnLevelLoaded afterwards has no effect.
    auto& refresh = updateOnLevelLoaded ? GameManagerSignals::onLevelLoaded : GameManagerSignals::onLevelUnLoaded;
    lifetime_.Add(refresh, this, &UnlockWeaponBar::UpdateWeaponUnlockBar);
}

void UnlockWeaponBar::UpdateWeaponUnlockBar()
{
    if (!goal || !progression)
        return;
    // 3 out of 4 gives a target of 0.75. With a gain of 0 the trailing bar does not jump ahead
    // when progress rises.
    UpdateBar(static_cast<float>(progression->RuntimeValue), static_cast<float>(goal->RuntimeValue), 0.0f);
}

} // namespace slowfire
