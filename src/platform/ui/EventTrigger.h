#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

// Designer calls on a widget's press and release: a finger down on it, and that finger
// lifted wherever it is then.
class EventTrigger final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    CallbackList onPointerDown;
    CallbackList onPointerUp;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("onPointerDown", onPointerDown);
        v.Field("onPointerUp", onPointerUp);
    }

    void OnPointerDown(const PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEventData&) override { onPointerUp.Invoke(); }
};

} // namespace engine
