#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {
class Input;
}

namespace slowfire {

// Detects a swipe that starts on its rectangle: the direction flags are set on every frame
// the drag lies between half the dead-zone radius and the radius; past the radius it resets.
class Swipe : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    int deadZoneRadius = 125; // pixels
    bool tap = false;         // a drag started this frame
    bool swipeLeft = false;
    bool swipeRight = false;
    bool swipeUp = false;
    bool swipeDown = false;
    bool isDragging = false;
    engine::Vector2 startTouch;
    engine::Vector2 swipeDelta;
    bool Pressed = false; // a pointer is down on this rectangle

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("deadZoneRadius", deadZoneRadius);
    }

    void Update() override;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    // Raising an engine event with no listener is safe, so it needs no empty first listener.
    static inline engine::Event<> OnSwipeDown;

private:
    void ClearFlags();
    void ReadPointer(const engine::Input& input);
    void ReadTouches(const engine::Input& input);
    void MeasureDrag(const engine::Input& input);
    void Classify();
    void StartDrag(engine::Vector2 position);
    void Reset();
};

} // namespace slowfire
