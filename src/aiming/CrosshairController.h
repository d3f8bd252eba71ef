#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// The crosshair that shows one gun's spread, in pixels. So far it keeps its size; drawing
// and the spread animation come with the aim-assist work.
class CrosshairController : public engine::Component {
public:
    // Resting and largest size, in pixels.
    void SetDefaultValue(float minValue, float maxValue);
    // Grows (positive) or shrinks (negative) by 'value' pixels, within the default values.
    void SetSpread(float value);
    void ResetCrosshair();

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    float CurrentValue() const { return currentValue_; }

private:
    float minValue_ = 0.0f;
    float maxValue_ = 0.0f;
    float currentValue_ = 0.0f;
};

} // namespace slowfire
