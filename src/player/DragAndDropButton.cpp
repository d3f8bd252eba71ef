/*
 * Moves the button under the pointer during a drag and hands its final place to the layout editor
 * for saving.
 */
#include "player/DragAndDropButton.h"

#include "platform/ui/RectTransform.h"
#include "player/CustomizeControls.h"

namespace slowfire {

void DragAndDropButton::OnDrag(const engine::PointerEventData& event)
{
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect || !rect->SetScreenPosition(event.position))
        return;
    // Clamped after the move, because KeepOnScreen works on anchored positions, not screen ones.
    rect->anchoredPosition = ButtonLayout::KeepOnScreen(*rect, rect->anchoredPosition);
}

void DragAndDropButton::OnEndDrag(const engine::PointerEventData& event)
{
    // Applies the release point first, so the place saved below is the final, clamped one.
    OnDrag(event);
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    CustomizeControls* controls = manager.Get();
    if (!rect || !controls)
        return;
    if (currentButtonType == ButtonType::Fire)
        controls->SaveFireButtonPosition(rect->anchoredPosition);
    else
        controls->SaveSwapButtonPosition(rect->anchoredPosition);
}

} // namespace slowfire
