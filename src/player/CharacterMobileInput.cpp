#include "player/CharacterMobileInput.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "player/DoubleClick.h"

namespace slowfire {

void CharacterMobileInput::OnEnable()
{
    DoubleClick::OnDoubleTap.Add(this, &CharacterMobileInput::JumpInputRegister);
    DoubleClick::OnNoTouch.Add(this, &CharacterMobileInput::ReleaseJumpInput);
}

void CharacterMobileInput::OnDisable()
{
    DoubleClick::OnDoubleTap.Remove(this, &CharacterMobileInput::JumpInputRegister);
    DoubleClick::OnNoTouch.Remove(this, &CharacterMobileInput::ReleaseJumpInput);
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
