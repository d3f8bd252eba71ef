#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <string>

namespace engine {
class Animator;
}

namespace slowfire {

// Plays the crosshair's animation for what the auto-aim targets: nothing, a head or a body.
// Paused while disabled.
class CrosshairAnimationController : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;
    std::string idleAnimation;       // state for no target
    std::string criticalAnimation;   // state for a head
    std::string bodyTargetAnimation; // state for a body

    int crosshairState = 0; // the state last asked for

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("anim", anim);
        v.Field("idleAnimation", idleAnimation);
        v.Field("criticalAnimation", criticalAnimation);
        v.Field("bodyTargetAnimation", bodyTargetAnimation);
    }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Listener of AutoAimCrosshair::crosshairAimPos; a repeated state plays nothing.
    void ChangeAnimationStatus(int status);

private:
    void SetSpeed(float speed);
    void Play(const std::string& state);

    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
