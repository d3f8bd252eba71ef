/*
 * Moves a touch button's rectangle to its stored anchored position.
 */
#include "player/SyncButtonPosWithSave.h"

#include "platform/ui/RectTransform.h"

namespace slowfire {

void SyncButtonPosWithSave::OnEnable()
{
    if (UpdateOnEnable)
        UpdateButtonPos();
}

void SyncButtonPosWithSave::UpdateButtonPos()
{
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    engine::Vector2 stored;
    // The null checks come first because playerSave is dereferenced for the lookup; any failure
    // leaves the button's position untouched.
    if (!rect || !playerSave || !ButtonLayout::Stored(*playerSave, currentButtonType, stored))
        return;
    rect->anchoredPosition = ButtonLayout::KeepOnScreen(*rect, stored);
}

} // namespace slowfire
