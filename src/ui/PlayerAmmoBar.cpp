#include "ui/PlayerAmmoBar.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/NumberFormat.h"
#include "weapons/AmmoManager.h"

namespace slowfire {

void PlayerAmmoBar::InitializeAmmoBar(AmmoManager& ammoManager, float maxAmmo)
{
    StopFollowing();
    owner = &ammoManager;
    if (engine::Text* text = counter.Get())
        text->SetText(FormatNumber(maxAmmo));
    ammoManager.updateAmmo.Add(this, &PlayerAmmoBar::UpdateBar);
}

void PlayerAmmoBar::UpdateBar(float current, float maximum, float /*gain*/)
{
    if (engine::Image* fill = bar.Get())
        fill->SetFillAmount(maximum > 0.0f ? current / maximum : 0.0f);
}

void PlayerAmmoBar::OnDestroy()
{
    StopFollowing();
}

void PlayerAmmoBar::StopFollowing()
{
    if (AmmoManager* followed = owner.Get())
        followed->updateAmmo.Remove(this, &PlayerAmmoBar::UpdateBar);
    owner.Reset();
}

} // namespace slowfire
