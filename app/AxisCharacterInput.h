#pragma once
#include "platform/physics/CharacterInput.h"

namespace slowfire {

// Feeds the walker from the virtual axes "Horizontal" and "Vertical" (keys, the
// joystick or the autoplay bot), until the game's own player input takes over.
class AxisCharacterInput final : public engine::CharacterInput {
public:
    float GetHorizontalMovementInput() override;
    float GetVerticalMovementInput() override;
    bool IsJumpKeyPressed() override { return false; }

private:
    float Axis(const char* name) const;
};

} // namespace slowfire
