/*
 * Turns the object towards a lean set by the movement stick, measured from the rotation stored in
 * Start, so the lean does not build up over frames.
 */
#include "weapons/WeaponSwayRotation.h"

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Joystick.h"

namespace slowfire {

void WeaponSwayRotation::Start()
{
    originRotation = transform().localRotation();
}

void WeaponSwayRotation::Update()
{
    // Without a stick both inputs are zero, and the gun eases back to rest.
    const engine::Joystick* stick = movementJoystick.Get();
    const float horizontal = stick ? stick->Horizontal() : 0.0f;
    const float vertical = stick ? stick->Vertical() : 0.0f;
    const engine::Quaternion target = originRotation *
                                      engine::Quaternion::AngleAxis(-(vertical * intensity), engine::Vector3::up()) *
                                      engine::Quaternion::AngleAxis(horizontal * intensity, engine::Vector3::right());
    // Clamped so a long frame cannot overshoot: 0.02 s at rate 5 covers a tenth of the remaining
    // turn.
    const float share = engine::Mathf::Clamp01(time().deltaTime * smoothSwayRotation);
    transform().SetLocalRotation(engine::Quaternion::Slerp(transform().localRotation(), target, share));
}

} // namespace slowfire
