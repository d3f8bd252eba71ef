#pragma once
#include "platform/core/CallbackList.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace engine {

// Runs onClick when tapped (pressed and lifted over it) while interactable.
class Button final : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    CallbackList onClick;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectSelectable(v);
        v.Field("onClick", onClick);
    }

    void OnDisable() override { pressed_ = false; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

    // A pointer is held on it: the app draws it pressed.
    bool pressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

} // namespace engine
