/*
 * Registers the canvas with the world's EventSystem while it is enabled, and derives its scale and
 * size on demand from the Screen, so a resize needs no notification.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace engine {

void Canvas::Awake()
{
    // rectTransform() dereferences this component unchecked, so one has to exist from here on.
    if (!GetComponent<RectTransform>())
        gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { EventSystem::Ensure(world()).AddCanvas(*this); }
void Canvas::OnDisable() { EventSystem::Ensure(world()).RemoveCanvas(*this); }

float Canvas::scaleFactor() const
{
    const Vector2 screen = Screen::Ensure(world()).size();
    // Compares every input ComputeScale reads, so a changed field or screen size takes effect at
    // the next call.
    const bool same = cache_.screen == screen && cache_.mode == scaleMode && cache_.reference == referenceResolution &&
                      cache_.match == matchWidthOrHeight && cache_.constant == constantScaleFactor;
    if (!same)
        cache_ = {screen, scaleMode, referenceResolution, matchWidthOrHeight, constantScaleFactor, ComputeScale(screen)};
    return cache_.scale;
}

float Canvas::ComputeScale(Vector2 screen) const
{
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    // Blended in log space, so a screen twice as wide and half as high keeps scale 1 at 0.5.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // With an 800x600 reference on a 1600x600 screen the logs are 1 and 0: match 0 gives 2, match
    // 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

Vector2 Canvas::size() const { return Screen::Ensure(world()).size() / scaleFactor(); }

RectTransform& Canvas::rectTransform() const { return *GetComponent<RectTransform>(); }

} // namespace engine
