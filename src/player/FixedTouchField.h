#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerHandlers.h"

namespace slowfire {

class IntVariable;

// The look area: tracks one finger per screen half in the engine's touch list and reports
// how far the look finger moved this frame. The half split follows the screen's size and
// orientation. Raises touch and release of the field itself.
class FixedTouchField : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    IntVariable* controlType = nullptr; // InitialValue: 0 the right half looks, 1 the left half
    engine::Vector2 TouchDist;          // look finger movement last frame, pixels
    int leftFingerId = -1;              // -1: no finger began on the left half
    int rightFingerId = -1;
    float halfScreenWidth = 0.0f; // pixels, whole
    bool Pressed = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("controlType", controlType);
    }

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    static inline engine::Event<> OnTouch;
    static inline engine::Event<> OnNoTouch;

private:
    void MeasureScreen();
    void Track(int fingerId, engine::Vector2 position);
    bool IsLookFinger(int fingerId) const;
    void Release(int fingerId);
    int LookHalf() const;

    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
