#pragma once
#include "platform/core/Handle.h"
#include "weapons/SpreadCrosshair.h"

namespace engine {
class RectTransform;
}

namespace slowfire {

// A spread crosshair: a square image whose side the gun grows with every shot and shrinks
// while the spread recovers (in pixels), held between its smallest and largest size every
// frame. No timers of its own: the gun drives it once per frame.
class CrosshairController : public SpreadCrosshair {
public:
    static constexpr float minCrosshairGap = 75.0f; // smallest size when the gun asks for 0

    engine::Handle<engine::RectTransform> crosshair; // the own rectangle, found at creation
    float spreadPower = 2.0f;          // spread added per shot
    float spreadDecreasePower = -1.0f; // spread added per recovery step
    float maxSpread = 50.0f;           // largest size
    float defaultSpread = 0.0f;        // smallest size: the rectangle's width on the first frame

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("spreadPower", spreadPower);
        v.Field("spreadDecreasePower", spreadDecreasePower);
        v.Field("maxSpread", maxSpread);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Grows (positive) or shrinks (negative) both sides by 'value' pixels; the size rule
    // cuts it back into its bounds at the next frame.
    void SetSpread(float value) override;
    // Smallest and largest size in pixels; a smallest size of 0 means minCrosshairGap. Given
    // the wrong way round, the two are swapped.
    void SetDefaultValue(float minValue, float maxValue) override;
    void ResetCrosshair() override;

    // The current side, in pixels (0 without a rectangle).
    float Size() const;
};

} // namespace slowfire
