#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class RectTransform;
}

namespace slowfire {

class IntVariable;

// The control layout: layout 0 puts the sticks at the first pair of anchors and the fire
// button at its own; layout 1 at the second pair, the fire button mirrored across the screen.
class ControlSettings : public engine::Component {
public:
    IntVariable* controlType = nullptr;
    engine::Handle<engine::RectTransform> movementJoystick;
    engine::Handle<engine::RectTransform> aimJoystick;
    engine::Handle<engine::RectTransform> firebutton;
    engine::Handle<engine::RectTransform> rightPos;
    engine::Handle<engine::RectTransform> rightPos2;
    engine::Handle<engine::RectTransform> leftPos;
    engine::Handle<engine::RectTransform> leftPos2;
    engine::Handle<engine::RectTransform> firebuttonRightPose;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("controlType", controlType);
        v.Field("movementJoystick", movementJoystick);
        v.Field("aimJoystick", aimJoystick);
        v.Field("firebutton", firebutton);
        v.Field("rightPos", rightPos);
        v.Field("rightPos2", rightPos2);
        v.Field("leftPos", leftPos);
        v.Field("leftPos2", leftPos2);
        v.Field("firebuttonRightPose", firebuttonRightPose);
    }

    void ApplyChange();
};

} // namespace slowfire
