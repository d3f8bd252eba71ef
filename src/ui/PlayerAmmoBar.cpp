#include "ui/PlayerAmmoBar.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/NumberFormat.h"

namespace slowfire {

void PlayerAmmoBar::InitializeAmmoBar(engine::Component& ammoManager, FollowedValue::Changed& updateAmmo, float maxAmmo)
{
    if (engine::Text* text = counter.Get())
        text->SetText(FormatNumber(maxAmmo));
    followed_.Follow(ammoManager, updateAmmo, this, &PlayerAmmoBar::UpdateBar);
}

void PlayerAmmoBar::UpdateBar(float current, float maximum, float /*gain*/)
{
    if (engine::Image* fill = bar.Get())
        fill->SetFillAmount(maximum > 0.0f ? current / maximum : 0.0f);
}

} // namespace slowfire
