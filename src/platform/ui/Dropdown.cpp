/*
 * Keeps the chosen index, the caption and the open list in step. Opening the list captures the
 * EventSystem's pointers, so the next tap comes back to OnPointerClick wherever it lands, and that
 * tap closes the list. Rows are not objects: OptionAt and OptionScreenCorners compute them from
 * the widget's rectangle, and both must use the same layout.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

void Dropdown::OnPointerClick(const PointerEventData& event)
{
    if (!expanded_) {
        if (IsInteractable())
            Show();
        return;
    }
    // Read before Hide, because OptionAt answers -1 once the list is closed.
    const int option = OptionAt(event.position);
    Hide();
    if (option >= 0)
        SetValue(option);
}

void Dropdown::SetValue(int index)
{
    const int constrained = Constrain(index);
    if (constrained == value_)
        return;
    // The value and caption are updated first, so listeners already see the new choice.
    SetValueWithoutNotify(constrained);
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index)
{
    value_ = Constrain(index);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // With no options value_ is 0, which is out of range, so the caption is emptied.
    if (Text* caption = captionText.Get())
        caption->SetText(value_ < static_cast<int>(options.size()) ? options[value_] : std::string{});
}

void Dropdown::Show()
{
    if (expanded_ || options.empty())
        return;
    expanded_ = true;
    EventSystem::Ensure(world()).Capture(*this);
}

void Dropdown::Hide()
{
    // OnDisable comes here too; a closed list has no capture to give back.
    if (!expanded_)
        return;
    expanded_ = false;
    EventSystem::Ensure(world()).ReleaseCapture(*this);
}

int Dropdown::OptionAt(Vector2 screenPoint) const
{
    const RectTransform* rect = GetComponent<RectTransform>();
    Vector2 local;
    if (!expanded_ || !rect || itemHeight <= 0.0f || !rect->ScreenToLocal(screenPoint, local))
        return -1;
    const Vector2 min = rect->rectMin();
    if (local.x < min.x || local.x > min.x + rect->size().x || local.y > min.y)
        return -1;
    // Rows run downwards from the rectangle's bottom edge. With min.y -20, itemHeight 40 and
    // local.y -70, 50 / 40 = 1.25 gives row 1. Points above the edge were rejected, so the row is
    // not negative.
    const int row = Mathf::FloorToInt((min.y - local.y) / itemHeight);
    return row < static_cast<int>(options.size()) ? row : -1;
}

std::array<Vector2, 4> Dropdown::OptionScreenCorners(int index) const
{
    std::array<Vector2, 4> corners{};
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        return corners;
    const Affine2 toCanvas = rect->LocalToCanvas();
    const Vector2 min = rect->rectMin();
    const float right = min.x + rect->size().x;
    const float top = min.y - itemHeight * static_cast<float>(index);
    const float bottom = top - itemHeight;
    const Vector2 local[4] = {{min.x, bottom}, {min.x, top}, {right, top}, {right, bottom}};
    for (int i = 0; i < 4; ++i)
        corners[i] = rect->CanvasToScreen(toCanvas.Apply(local[i]));
    return corners;
}

int Dropdown::Constrain(int index) const
{
    return options.empty() ? 0 : Mathf::Clamp(index, 0, static_cast<int>(options.size()) - 1);
}

} // namespace engine
