#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// The camera's input: this frame's look input as a rate, so that the camera, which turns by
// rate times real frame time, turns as far per real second in slow motion as at full speed.
class CameraMobileInput : public engine::Component {
public:
    bool invertHorizontalInput = false;
    bool invertVerticalInput = false;
    float mouseInputMultiplier = 0.01f; // look input to camera input

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("invertHorizontalInput", invertHorizontalInput);
        v.Field("invertVerticalInput", invertVerticalInput);
        v.Field("mouseInputMultiplier", mouseInputMultiplier);
    }

    float GetHorizontalCameraInput() const;
    float GetVerticalCameraInput() const;

private:
    // Look input per scaled second, scaled back by the time scale; 0 while time stands still.
    float AsRate(float lookInput) const;
};

} // namespace slowfire
