#include "aiming/UpdateAutoCrosshairSize.h"

#include "core/FloatVariable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "time/AutoAimDecay.h"
#include "weapons/Weapon.h"

namespace slowfire {

// The full size is taken once: taken again at every enabling, it would be the last scaled
// size and the crosshair would shrink each time.
void UpdateAutoCrosshairSize::OnEnable()
{
    const engine::RectTransform* rect = currentRect.Get();
    if (rect && !capturedDefaultSize_) {
        defaultSizeDelta = rect->sizeDelta;
        capturedDefaultSize_ = true;
    }
    if (!autoAimEfficiency)
        engine::Debug::LogError("UpdateAutoCrosshairSize '" + gameObject().name() + "': no autoAimEfficiency");
    subs_.Add(Weapon::OnAutoAimEfficiencySet, this, &UpdateAutoCrosshairSize::UpdateSize);
    subs_.Add(AutoAimDecay::onDecayTick, this, &UpdateAutoCrosshairSize::UpdateSize);
    subs_.Add(AutoAimDecay::onCombo, this, &UpdateAutoCrosshairSize::UpdateSize);
}

void UpdateAutoCrosshairSize::UpdateSize()
{
    if (!autoAimEfficiency)
        return;
    const float efficiency = autoAimEfficiency->RuntimeValue;
    if (engine::Image* image = currentImage.Get())
        image->SetEnabled(efficiency != 0.0f);
    if (engine::RectTransform* rect = currentRect.Get())
        rect->sizeDelta = defaultSizeDelta * efficiency;
}

} // namespace slowfire
