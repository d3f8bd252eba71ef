/*
 * Answers the walker's movement and jump queries. Movement is computed on request from stick or
 * axes, while the jump key is state that the DoubleClick events set and clear between reads.
 */
#include "player/CharacterMobileInput.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "player/DoubleClick.h"

namespace slowfire {

void CharacterMobileInput::OnEnable()
{
    subs_.Add(DoubleClick::OnDoubleTap, this, &CharacterMobileInput::JumpInputRegister);
    subs_.Add(DoubleClick::OnNoTouch, this, &CharacterMobileInput::ReleaseJumpInput);
}

float CharacterMobileInput::GetHorizontalMovementInput()
{
    return MovementInput(movementJoystick ? movementJoystick->Horizontal() : 0.0f, horizontalAxis);
}

float CharacterMobileInput::GetVerticalMovementInput()
{
    return MovementInput(movementJoystick ? movementJoystick->Vertical() : 0.0f, verticalAxis);
}

bool CharacterMobileInput::IsJumpKeyPressed()
{
    // The first read uses up unreadPress_. If tap and release both come before it, isJumping is
    // already false, yet this read returns true and the next one false.
    const bool pressed = isJumping || unreadPress_;
    unreadPress_ = false;
    return pressed;
}

void CharacterMobileInput::JumpInputRegister()
{
    isJumping = true;
    unreadPress_ = true;
}

void CharacterMobileInput::ReleaseJumpInput()
{
    // OnNoTouch also follows a single tap, where there is no press to end. unreadPress_ is left
    // alone on release so that a short press still gets read.
    if (!isJumping)
        return;
    isJumping = false;
    holdJump = false;
}

void CharacterMobileInput::ContinueJumpInput()
{
    if (isJumping)
        holdJump = true;
}

float CharacterMobileInput::MovementInput(float stickValue, const std::string& axis) const
{
    if (stickValue != 0.0f)
        return stickValue;
    return engine::Input::Ensure(world()).GetAxisRaw(axis);
}

} // namespace slowfire
