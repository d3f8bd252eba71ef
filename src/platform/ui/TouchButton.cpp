/*
 * Ties a virtual button to one finger: the pointer that pressed it owns it until that pointer
 * lifts or the component is disabled, and other fingers are ignored.
 */
#include "platform/ui/TouchButton.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace engine {

void TouchButton::OnPointerDown(const PointerEventData& event)
{
    if (held())
        return;
    pointerId_ = event.pointerId;
    Input::Ensure(world()).PressButton(buttonName);
}

void TouchButton::OnPointerUp(const PointerEventData& event)
{
    if (event.pointerId == pointerId_)
        Release();
}

void TouchButton::Release()
{
    // OnDisable comes here even with no finger down; a button not held must not be released.
    if (!held())
        return;
    pointerId_ = -1;
    Input::Ensure(world()).ReleaseButton(buttonName);
}

} // namespace engine
