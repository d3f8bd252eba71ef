#pragma once
#include "platform/data/EnumNames.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueCallbackList.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// A value between minValue and maxValue, set by pressing or dragging along the widget's
// rectangle. SetValue, from code or from a pointer, notifies onValueChanged when the value
// actually changes (after clamping and, with wholeNumbers, rounding half to even);
// SetValueWithoutNotify changes it silently. Changing minValue or maxValue takes effect at
// the next set; call SetValue(value()) to clamp at once. The fill and handle rectangles,
// when given, are anchored to show the value.
class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    ValueCallbackList<float> onValueChanged;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectSelectable(v);
        v.Field("minValue", minValue);
        v.Field("maxValue", maxValue);
        v.Field("wholeNumbers", wholeNumbers);
        v.Field("value", value_);
        v.Field("direction", direction);
        v.Field("fillRect", fillRect);
        v.Field("handleRect", handleRect);
        v.Field("onValueChanged", onValueChanged.designerCalls());
    }

    void Awake() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

private:
    float Constrain(float value) const;
    void SetFromPointer(Vector2 screenPoint);
    void UpdateVisuals();

    float value_ = 0.0f;
};

} // namespace engine
