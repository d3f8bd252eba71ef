#include "aiming/CrosshairController.h"

#include "platform/math/Mathf.h"

namespace slowfire {

void CrosshairController::SetDefaultValue(float minValue, float maxValue)
{
    minValue_ = minValue;
    maxValue_ = maxValue;
    currentValue_ = engine::Mathf::Clamp(currentValue_, minValue_, maxValue_);
}

void CrosshairController::SetSpread(float value)
{
    currentValue_ = engine::Mathf::Clamp(currentValue_ + value, minValue_, maxValue_);
}

void CrosshairController::ResetCrosshair()
{
    currentValue_ = minValue_;
}

} // namespace slowfire
