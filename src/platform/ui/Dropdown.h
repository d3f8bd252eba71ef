#pragma once
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueCallbackList.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

class Text;

// A choice among text options. A tap opens the list under the widget (itemHeight canvas
// units per option); while open it takes every pointer: a tap on an option chooses it, a
// tap anywhere else closes the list. SetValue notifies onValueChanged when the chosen
// index changes; SetValueWithoutNotify does not. The caption text shows the chosen option.
class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    float itemHeight = 40.0f;
    Handle<Text> captionText;
    ValueCallbackList<int> onValueChanged;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectSelectable(v);
        v.Field("options", options);
        v.Field("value", value_);
        v.Field("itemHeight", itemHeight);
        v.Field("captionText", captionText);
        v.Field("onValueChanged", onValueChanged.designerCalls());
    }

    void Start() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }
    void OnPointerClick(const PointerEventData& event) override;

    int value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();

    bool expanded() const { return expanded_; }
    void Show();
    void Hide();
    // The option under a screen point while the list is open, or -1.
    int OptionAt(Vector2 screenPoint) const;
    // Corners of an option's row in screen pixels (as RectTransform::ScreenCorners).
    std::array<Vector2, 4> OptionScreenCorners(int index) const;

private:
    int Constrain(int index) const;

    int value_ = 0;
    bool expanded_ = false;
};

} // namespace engine
