/*
 * Keeps a toggle's stored state and its graphic in step: a tap goes through SetIsOn, which updates
 * both before listeners hear of the change.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace engine {

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable())
        SetIsOn(!isOn_);
}

void Toggle::SetIsOn(bool on)
{
    // Setting the current value again notifies nobody, so a listener may echo it back without
    // looping.
    if (on == isOn_)
        return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::UpdateGraphic()
{
    if (Graphic* check = graphic.Get())
        check->SetEnabled(isOn_);
}

} // namespace engine
