/*
 * Keeps a square crosshair's size between two bounds that its gun can set. SetSpread changes the
 * size freely and Update clamps it, so between the two Size can report a value outside the bounds.
 * Start takes the lower bound from the rectangle's width, replacing one set earlier through
 * SetDefaultValue.
 */
#include "aiming/CrosshairController.h"

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace slowfire {

void CrosshairController::Awake()
{
    crosshair = GetComponent<engine::RectTransform>();
}

void CrosshairController::Start()
{
    if (engine::RectTransform* rect = crosshair.Get())
        defaultSpread = rect->sizeDelta.x;
}

// Mathf::Clamp orders its bounds, so a largest size below the smallest still holds.
void CrosshairController::Update()
{
    engine::RectTransform* rect = crosshair.Get();
    if (!rect)
        return;
    rect->sizeDelta.x = engine::Mathf::Clamp(rect->sizeDelta.x, defaultSpread, maxSpread);
    rect->sizeDelta.y = engine::Mathf::Clamp(rect->sizeDelta.y, defaultSpread, maxSpread);
}

void CrosshairController::SetSpread(float value)
{
    if (engine::RectTransform* rect = crosshair.Get())
        rect->sizeDelta += engine::Vector2(value, value);
}

void CrosshairController::SetDefaultValue(float minValue, float maxValue)
{
    // The 0 is replaced before the bounds are ordered: (0, 50) becomes 75 and 50, which gives a
    // smallest size of 50 and a largest of 75.
    const float smallest = minValue == 0.0f ? minCrosshairGap : minValue;
    defaultSpread = std::min(smallest, maxValue);
    maxSpread = std::max(smallest, maxValue);
}

void CrosshairController::ResetCrosshair()
{
    if (engine::RectTransform* rect = crosshair.Get())
        rect->sizeDelta = engine::Vector2(defaultSpread, defaultSpread);
}

float CrosshairController::Size() const
{
    const engine::RectTransform* rect = crosshair.Get();
    return rect ? rect->sizeDelta.x : 0.0f;
}

} // namespace slowfire
