/*
 * Keeps a durability gauge in step with weapon signals. A shot changes just the wear, so it goes
 * straight to UpdateDisplay; the other signals go through GetImages, which renews the picture
 * first.
 */
#include "progression/DurabiltyDisplay.h"

#include "core/FloatVariable.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "signals/WeaponManagerSignals.h"
#include "signals/WeaponSignals.h"

namespace slowfire {

void DurabiltyDisplay::OnEnable()
{
    subs_.Add(WeaponSignals::OnFire, this, &DurabiltyDisplay::UpdateDisplay);
    subs_.Add(WeaponSignals::OnDurabilitySet, this, &DurabiltyDisplay::GetImages);
    subs_.Add(WeaponManagerSignals::OnWeaponSwap, this, &DurabiltyDisplay::GetImages);
    subs_.Add(WeaponManagerSignals::OnLoadoutEquiped, this, &DurabiltyDisplay::GetImages);
}

void DurabiltyDisplay::GetImages()
{
    // The gauge takes the background's sprite, so the filled part has the same outline as the icon
    // behind it.
    if (background && item)
        item->sprite = background->sprite;
    UpdateDisplay();
}

void DurabiltyDisplay::UpdateDisplay()
{
    if (!item || !currentDurabilty || !maxDurabilty)
        return;
    const float maximum = maxDurabilty->RuntimeValue;
    // A maximum of 0 gives a full gauge and avoids the division; otherwise 30 of 120 fills 0.25,
    // and the clamp keeps the ratio within 0 to 1.
    item->fillAmount = maximum == 0.0f ? 1.0f : engine::Mathf::Clamp01(currentDurabilty->RuntimeValue / maximum);
}

} // namespace slowfire
