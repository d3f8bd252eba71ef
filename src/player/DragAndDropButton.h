#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "player/ButtonLayout.h"

namespace engine {
class RectTransform;
}

namespace slowfire {

class CustomizeControls;

// A button of the layout editor that a finger drags: it follows the finger, kept on screen,
// and where it is let go becomes the stored place of its button type.
class DragAndDropButton : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    using ButtonType = slowfire::ButtonType;

    engine::Handle<CustomizeControls> manager;
    ButtonType currentButtonType = ButtonType::Fire;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("manager", manager);
        v.Field("currentButtonType", currentButtonType);
    }

    void OnBeginDrag(const engine::PointerEventData& event) override { OnDrag(event); }
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;
};

} // namespace slowfire
