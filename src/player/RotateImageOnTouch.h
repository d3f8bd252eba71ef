#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// Turns a widget between upright and its landscape turn on each call (a tap).
class RotateImageOnTouch : public engine::Component {
public:
    float landscape = 90.0f; // degrees, counter-clockwise

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("landscape", landscape);
    }

    void Rotate();
};

} // namespace slowfire
