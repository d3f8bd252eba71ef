/*
 * Writes the record's default button positions both to the widgets on screen and to
 * CustomizeControls.
 */
#include "player/ResetButtonPosition.h"

#include "core/GameEvent.h"
#include "persistence/SaveTemplate.h"
#include "platform/ui/RectTransform.h"
#include "player/CustomizeControls.h"
#include "signals/GameManagerSignals.h"

namespace slowfire {

void ResetButtonPosition::OnEnable()
{
    subs_.Add(GameManagerSignals::onTutorialLoaded, this, &ResetButtonPosition::ResetOnTuto);
}

void ResetButtonPosition::ResetButtonPos()
{
    CustomizeControls* controls = manager.Get();
    // Nothing moves unless both are there, so the screen cannot show a place that was not stored.
    if (!playerSave || !controls)
        return;
    if (engine::RectTransform* fire = fireButton.Get())
        fire->anchoredPosition = playerSave->defaultFireButtonPos;
    if (engine::RectTransform* swap = swapButton.Get())
        swap->anchoredPosition = playerSave->defaultWeaponSwapButtonPos;
    controls->SaveFireButtonPosition(playerSave->defaultFireButtonPos);
    controls->SaveSwapButtonPosition(playerSave->defaultWeaponSwapButtonPos);
}

// Saving comes before the event, so a listener that reads the record finds the defaults already in
// it.
void ResetButtonPosition::ResetOnTuto()
{
    ResetButtonPos();
    if (playerSave)
        playerSave->Save();
    if (OnSettingApllied)
        OnSettingApllied->Raise();
}

} // namespace slowfire
