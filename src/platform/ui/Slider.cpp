/*
 * Keeps a constrained value and shows it through the anchors of the fill and handle. A pointer
 * position becomes a fraction along the rectangle, then a value, and reaches SetValue, which
 * constrains, compares, updates the visuals and notifies in that order. Awake and
 * SetValueWithoutNotify constrain and update without notifying.
 */
#include "platform/ui/Slider.h"

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

bool IsVertical(SliderDirection direction)
{
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}
bool IsReversed(SliderDirection direction)
{
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

} // namespace

void Slider::Awake()
{
    // Reflect hands out value_ directly, past Constrain, so a loaded value is brought into range
    // here.
    value_ = Constrain(value_);
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& event) { SetFromPointer(event.position); }
void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event.position); }

void Slider::SetValue(float value)
{
    const float constrained = Constrain(value);
    // Compared after constraining, so with wholeNumbers a drag from 2 to 2.3 notifies nobody.
    if (constrained == value_)
        return;
    value_ = constrained;
    UpdateVisuals();
    // Comes last, so a callback that reads the slider finds the new value and visuals in place.
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value)
{
    value_ = Constrain(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value_); }

void Slider::SetNormalizedValue(float normalized) { SetValue(Mathf::Lerp(minValue, maxValue, normalized)); }

float Slider::Constrain(float value) const
{
    const float clamped = Mathf::Clamp(value, minValue, maxValue);
    return wholeNumbers ? Mathf::Round(clamped) : clamped;
}

void Slider::SetFromPointer(Vector2 screenPoint)
{
    const RectTransform* rect = GetComponent<RectTransform>();
    Vector2 local;
    if (!IsInteractable() || !rect || !rect->ScreenToLocal(screenPoint, local))
        return;
    // Measured from the bottom-left corner, so the pivot doesn't affect the result.
    const Vector2 offset = local - rect->rectMin();
    const Vector2 size = rect->size();
    const bool vertical = IsVertical(direction);
    const float length = vertical ? size.y : size.x;
    if (length <= 0.0f)
        return;
    // A drag past either end holds at that end. For RightToLeft, a press at 50 of 200 is 0.25
    // along and sets 0.75.
    const float along = Mathf::Clamp01((vertical ? offset.y : offset.x) / length);
    SetNormalizedValue(IsReversed(direction) ? 1.0f - along : along);
}

void Slider::UpdateVisuals()
{
    const float t = normalizedValue();
    const int axis = IsVertical(direction) ? 1 : 0;
    const bool reversed = IsReversed(direction);
    auto component = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };
    if (RectTransform* fill = fillRect.Get()) {
        // The fill grows from the starting end: at t 0.3 it spans 0 to 0.3, or 0.7 to 1 when
        // reversed. Anchors on the other axis are left alone.
        component(fill->anchorMin) = reversed ? 1.0f - t : 0.0f;
        component(fill->anchorMax) = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1.0f - t : t;
        // Equal anchors pin the handle to a point, so its length on this axis comes from its
        // sizeDelta alone.
        component(handle->anchorMin) = at;
        component(handle->anchorMax) = at;
    }
}

} // namespace engine
