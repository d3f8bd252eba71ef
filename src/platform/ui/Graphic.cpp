/*
 * Works out a graphic's opacity and visibility afresh on each call, climbing the canvas groups
 * above it instead of caching.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::GroupAlpha(gameObject()); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::IsVisible() const { return isActiveAndEnabled() && EffectiveAlpha() > 0.0f; }

} // namespace engine
