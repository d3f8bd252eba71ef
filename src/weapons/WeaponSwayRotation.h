#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"

namespace engine {
class Joystick;
}

namespace slowfire {

// The gun's lean with the movement stick, on a placement of the gun holder: the stick turns
// it from its rest rotation by 'intensity' degrees per unit, eased every frame on the game
// clock.
class WeaponSwayRotation : public engine::Component {
public:
    engine::Handle<engine::Joystick> movementJoystick;
    float intensity = 0.0f;          // degrees per unit of stick
    float smoothSwayRotation = 0.0f; // easing rate per second
    engine::Quaternion originRotation; // rest rotation, on the first frame

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("movementJoystick", movementJoystick);
        v.Field("intensity", intensity);
        v.Field("smoothSwayRotation", smoothSwayRotation);
    }

    void Start() override;
    void Update() override;
};

} // namespace slowfire
