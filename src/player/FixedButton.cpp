/*
 * Pointer events set and clear one flag that other code can poll.
 */
#include "player/FixedButton.h"

namespace slowfire {

void FixedButton::OnPointerDown(const engine::PointerEventData&)
{
    Pressed = true;
}

void FixedButton::OnPointerUp(const engine::PointerEventData&)
{
    Pressed = false;
}

} // namespace slowfire
