/*
 * Overrides three steps of the base walker: jumping, movement velocity and state choice. The jump
 * adds a push along the camera's forward, the velocity step also reports movement, and the state
 * step passes the base class's result on to the shared variable and its event.
 */
#include "player/CustomWalkerController.h"

#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace slowfire {

namespace {

constexpr float kMovingSpeed = 0.1f;

} // namespace

void CustomWalkerController::OnContactInDive()
{
    const engine::Vector3 up = transform().up();
    // Drops the vertical part first, so upward momentum from the dive ends here as well.
    engine::Vector3 remaining = engine::Vector3::ProjectOnPlane(GetMomentum(), up);
    // Along the level forward: a pitched camera must neither keep most of the push nor
    // turn part of it into upward momentum.
    const engine::Vector3 levelForward = engine::Vector3::ProjectOnPlane(CameraForward(), up).normalized();
    // Subtracts the component along levelForward, whichever sign it has. With levelForward (0, 0,
    // 1), a remaining (2, 0, 6) becomes (2, 0, 0).
    remaining -= levelForward * engine::Vector3::Dot(remaining, levelForward);
    SetMomentum(remaining);
}

void CustomWalkerController::HandleJumping()
{
    if (currentControllerState != ControllerState::Grounded)
        return;
    // Either a held key or a press noted earlier starts the dive, unless jump input is locked.
    if (!(jumpKeyIsPressed || jumpKeyWasPressed) || jumpInputIsLocked)
        return;
    OnGroundContactLost();
    // Not re-normalised: the push shrinks as the camera pitches away from level.
    const engine::Vector3 up = transform().up();
    const engine::Vector3 forward = CameraForward();
    // Removing the up part leaves a length equal to the cosine of the pitch: level gives the full
    // jumpInstantMomentum, 60 degrees gives half.
    AddMomentum((forward - up * engine::Vector3::Dot(forward, up)) * jumpInstantMomentum);
    OnJumpStart();
    currentControllerState = ControllerState::Jumping;
    if (characterState)
        characterState->RuntimeValue = static_cast<int>(ControllerState::Jumping);
}

engine::Vector3 CustomWalkerController::CalculateMovementVelocity()
{
    const engine::Vector3 velocity = CalculateMovementDirection() * movementSpeed;
    const bool moving = velocity.magnitude() > kMovingSpeed;
    // Raised on every step that moves, whereas ReportWalking raises its event just when the answer
    // changes.
    if (moving)
        OnTheMove.Raise();
    ReportWalking(moving);
    return velocity;
}

void CustomWalkerController::ReportWalking(bool walking)
{
    if (walking == walking_)
        return;
    walking_ = walking;
    OnWalkingChange.Raise(walking);
}

CustomWalkerController::ControllerState CustomWalkerController::DetermineControllerState()
{
    const ControllerState state = WalkerController::DetermineControllerState();
    ShareState(state);
    return state;
}

engine::Vector3 CustomWalkerController::CameraForward() const
{
    return cameraTransform ? cameraTransform->transform().forward() : transform().forward();
}

void CustomWalkerController::ShareState(ControllerState state)
{
    if (!characterState || characterState->RuntimeValue == static_cast<int>(state))
        return;
    // Stored before the event is raised, so a listener that reads the variable sees the new state.
    characterState->RuntimeValue = static_cast<int>(state);
    if (characterStateEvent)
        characterStateEvent->Raise();
}

} // namespace slowfire
