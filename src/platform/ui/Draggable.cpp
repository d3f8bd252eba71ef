#include "platform/ui/Draggable.h"

#include "platform/ui/RectTransform.h"

namespace engine {

void Draggable::OnBeginDrag(const PointerEventData&) { dragging_ = draggable; }

void Draggable::OnDrag(const PointerEventData& event)
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!dragging_ || !rect)
        return;
    // The screen delta in the parent's own units, so rotated or scaled parents drag true.
    const Vector2 canvasDelta = rect->ScreenToCanvas(event.delta);
    Affine2 canvasToParent;
    const RectTransform* parent = rect->parentRect();
    if (parent && parent->LocalToCanvas().Inverse(canvasToParent))
        rect->anchoredPosition += canvasToParent.ApplyToDirection(canvasDelta);
    else
        rect->anchoredPosition += canvasDelta;
}

void Draggable::OnEndDrag(const PointerEventData&)
{
    if (!dragging_)
        return;
    dragging_ = false;
    onEndDrag.Invoke();
}

} // namespace engine
