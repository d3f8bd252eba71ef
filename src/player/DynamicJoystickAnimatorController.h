#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class Animator;
}

namespace slowfire {

// Plays the look joystick's "LockOn" animation while the crosshair holds a target, "Idle"
// otherwise.
class DynamicJoystickAnimatorController : public engine::Component {
public:
    bool lockOnTarget = false;

    template <class Visitor>
    void Reflect(Visitor&)
    {
    }

    void Start() override;

private:
    void ChangeLockState(bool locked);

    engine::Handle<engine::Animator> anim;
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
