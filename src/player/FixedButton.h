#pragma once
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace slowfire {

// An on-screen button that only says whether it is held.
class FixedButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool Pressed = false; // between pointer down and pointer up

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
};

} // namespace slowfire
