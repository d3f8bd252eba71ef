#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// Where the picture is taken from: the player's eyes.
class ViewPoint final : public engine::Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.05f;
    float farClipPlane = 400.0f;
};

} // namespace slowfire
