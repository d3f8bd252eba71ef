#pragma once
#include "platform/core/CallbackList.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/core/Component.h"

namespace engine {

// Lets a finger drag the widget: its anchored position follows the pointer's movement,
// converted to the parent's canvas units (the control layout editor moves buttons so).
// onEndDrag runs when the finger lifts, to store the new place.
class Draggable final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    bool draggable = true;
    CallbackList onEndDrag;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("draggable", draggable);
        v.Field("onEndDrag", onEndDrag);
    }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    bool dragging() const { return dragging_; }

private:
    bool dragging_ = false;
};

} // namespace engine
