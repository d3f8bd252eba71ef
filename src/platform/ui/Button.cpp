/*
 * Tracks whether a pointer is held, and runs onClick only if still interactable when the click
 * arrives.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable())
        onClick.Invoke();
}

} // namespace engine
