/*
 * Turns one finger's position into a stick value and passes it on. Presses and drags go through
 * DeflectionAt, which gives a vector of length at most 1, then SetValue, which stores it, writes
 * the input axes and moves the handle. pointerId_ ties the stick to one finger from press to
 * release, with -1 for none.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Joystick::OnDisable()
{
    // Disabled while held, the stick is set back to 0 so the axes don't keep the last push.
    if (pointerId_ != -1)
        SetValue({});
    pointerId_ = -1;
}

void Joystick::OnPointerDown(const PointerEventData& event)
{
    // A second finger is ignored until the first lifts.
    if (pointerId_ != -1)
        return;
    pointerId_ = event.pointerId;
    SetValue(DeflectionAt(event.position));
}

void Joystick::OnDrag(const PointerEventData& event)
{
    if (event.pointerId == pointerId_)
        SetValue(DeflectionAt(event.position));
}

void Joystick::OnPointerUp(const PointerEventData& event)
{
    if (event.pointerId != pointerId_)
        return;
    pointerId_ = -1;
    SetValue({});
}

Vector2 Joystick::DeflectionAt(Vector2 screenPoint) const
{
    const RectTransform* rect = GetComponent<RectTransform>();
    Vector2 local;
    if (!rect || !rect->ScreenToLocal(screenPoint, local))
        return {};
    const Vector2 radius = rect->size() * 0.5f;
    if (radius.x <= 0.0f || radius.y <= 0.0f)
        return {};
    const Vector2 centre = rect->rectMin() + radius;
    Vector2 deflection{(local.x - centre.x) / radius.x, (local.y - centre.y) / radius.y};
    if (axisOptions == JoystickAxes::Horizontal)
        deflection.y = 0.0f;
    if (axisOptions == JoystickAxes::Vertical)
        deflection.x = 0.0f;
    // Measured after the unused axis is zeroed, so sideways movement on a single-axis stick can't
    // get it past the dead zone.
    const float length = deflection.magnitude();
    if (length < deadZone)
        return {};
    return length > 1.0f ? deflection / length : deflection;
}

void Joystick::SetValue(Vector2 value)
{
    value_ = value;
    Input& input = Input::Ensure(world());
    if (!horizontalAxisName.empty())
        input.SetAxis(horizontalAxisName, value.x);
    if (!verticalAxisName.empty())
        input.SetAxis(verticalAxisName, value.y);
    const RectTransform* rect = GetComponent<RectTransform>();
    if (RectTransform* knob = handle.Get(); knob && rect)
        knob->anchoredPosition = Vector2::Scale(value, rect->size() * 0.5f) * handleRange;
}

} // namespace engine
