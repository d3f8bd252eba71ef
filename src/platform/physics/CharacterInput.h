#pragma once
#include "platform/core/Component.h"

namespace engine {

// What a walker reads each step: movement axes in [-1, 1] and the jump key. The game's
// inputs derive from it (touch joystick, scripted bot, tests).
class CharacterInput : public Component {
public:
    virtual float GetHorizontalMovementInput() = 0;
    virtual float GetVerticalMovementInput() = 0;
    virtual bool IsJumpKeyPressed() = 0;
};

} // namespace engine
