#pragma once
#include "platform/data/EnumNames.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/core/Component.h"

#include <string>

namespace engine {

class RectTransform;

enum class JoystickAxes { Both, Horizontal, Vertical };
ENGINE_ENUM_NAMES(JoystickAxes, Both, Horizontal, Vertical)

// An on-screen stick: a finger pressed or dragged on the widget pushes it towards the
// finger, one joystick radius (half the rectangle) for full deflection. Its value, each
// axis -1 to 1 and of length at most 1, is 0 inside the dead zone, and is written to the
// named virtual axes of the input (read from the next frame on); lifting the finger
// returns it to 0. The handle, when given, follows the value by handleRange radii.
class Joystick final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    float handleRange = 1.0f;        // handle travel at full deflection, in joystick radii
    float deadZone = 0.0f;           // 0 to 1: deflections shorter than this read 0
    JoystickAxes axisOptions = JoystickAxes::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    Handle<RectTransform> handle;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("handleRange", handleRange);
        v.Field("deadZone", deadZone);
        v.Field("axisOptions", axisOptions);
        v.Field("horizontalAxisName", horizontalAxisName);
        v.Field("verticalAxisName", verticalAxisName);
        v.Field("handle", handle);
    }

    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    Vector2 value() const { return value_; }
    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }

private:
    Vector2 DeflectionAt(Vector2 screenPoint) const;
    void SetValue(Vector2 value);

    Vector2 value_;
    int pointerId_ = -1;
};

} // namespace engine
