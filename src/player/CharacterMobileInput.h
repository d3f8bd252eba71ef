#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/physics/CharacterInput.h"

#include <string>

namespace engine {
class Joystick;
}

namespace slowfire {

// The walker's input: movement from the on-screen stick (or, while it rests, the movement
// axes the keyboard and the autoplay bot hold), and the dive key from a double tap on the
// reload button, held until the button is released.
class CharacterMobileInput : public engine::CharacterInput {
public:
    engine::Handle<engine::Joystick> movementJoystick;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    bool isJumping = false; // the dive key is pressed
    bool holdJump = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("movementJoystick", movementJoystick);
        v.Field("horizontalAxis", horizontalAxis);
        v.Field("verticalAxis", verticalAxis);
    }

    void OnEnable() override;

    float GetHorizontalMovementInput() override;
    float GetVerticalMovementInput() override;
    // A double tap reads as pressed at least once, even when the button is released before
    // the walker looks (it reads its key in its own Update and physics step).
    bool IsJumpKeyPressed() override;

    void JumpInputRegister();
    void ReleaseJumpInput();
    void ContinueJumpInput();

private:
    float MovementInput(float stickValue, const std::string& axis) const;

    bool unreadPress_ = false;
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
