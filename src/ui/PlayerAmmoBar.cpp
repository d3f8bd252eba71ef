/*
 * Feeds five reported values into HUD widgets: the reserve goes through FollowReserve to the image
 * and the inherited bar, the four others through Show to their texts.
 */
#include "ui/PlayerAmmoBar.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/NumberFormat.h"

namespace slowfire {

void PlayerAmmoBar::InitializeAmmoBar(engine::Component& ammoManager, const AmmoReadouts& readouts, float maxAmmo)
{
    // Later reserve reports overwrite this with the current amount, through UpdateBar, while
    // displayCounter is set.
    if (engine::Text* text = counter.Get())
        text->SetText(FormatNumber(maxAmmo));
    reserve_.Follow(ammoManager, readouts.ammo, this, &PlayerAmmoBar::FollowReserve);
    cost_.Follow(ammoManager, readouts.cost, this, &PlayerAmmoBar::ShowCost);
    secondCost_.Follow(ammoManager, readouts.secondCost, this, &PlayerAmmoBar::ShowSecondCost);
    count_.Follow(ammoManager, readouts.count, this, &PlayerAmmoBar::ShowCount);
    secondCount_.Follow(ammoManager, readouts.secondCount, this, &PlayerAmmoBar::ShowSecondCount);
}

void PlayerAmmoBar::FollowReserve(float current, float maximum, float gain)
{
    // 30 out of 120 fills 0.25, and a maximum of 0 empties the image instead of dividing by zero.
    // The image jumps at once; the sliders below may take time to settle.
    if (engine::Image* fill = bar.Get())
        fill->SetFillAmount(maximum > 0.0f ? current / maximum : 0.0f);
    UpdateBar(current, maximum, gain);
}

void PlayerAmmoBar::Show(const engine::Handle<engine::Text>& text, float value)
{
    if (text)
        text->SetText(FormatNumber(value));
}

} // namespace slowfire
