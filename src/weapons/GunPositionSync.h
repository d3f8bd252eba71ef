#pragma once
#include "platform/animation/AnimatorIKHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class GameObject;
}

namespace slowfire {

// On the arms model: in the animation's inverse-kinematics pass, after everything has moved
// this frame, the hands are pinned at full weight to their holds on the gun.
class GunPositionSync : public engine::Component, public engine::IAnimatorIKHandler {
public:
    engine::Handle<engine::Animator> anim; // on this object, found on the first frame
    engine::Handle<engine::GameObject> rightHandHold;
    engine::Handle<engine::GameObject> leftHandHold;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("rightHandHold", rightHandHold);
        v.Field("leftHandHold", leftHandHold);
    }

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;
};

} // namespace slowfire
