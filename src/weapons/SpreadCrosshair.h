#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// The crosshair that shows a gun's spread, as the gun drives it; aiming's crosshairs
// implement it, and the crosshair manager hands one to each gun through
// Weapon::OnRequestCrosshair.
class SpreadCrosshair : public engine::Component {
public:
    // Pixels the crosshair opens by (negative: closes).
    virtual void SetSpread(float value) = 0;
    // The opening at rest and the widest one, in pixels.
    virtual void SetDefaultValue(float minValue, float maxValue) = 0;
    virtual void ResetCrosshair() = 0;
};

} // namespace slowfire
