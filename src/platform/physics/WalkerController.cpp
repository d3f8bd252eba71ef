/*
 * Drives a Mover from a momentum vector and a state, both updated every physics step. Update and
 * FixedUpdate sample the jump key into flags; ControllerUpdate then checks the ground, chooses the
 * state, changes the momentum and handles a jump, in that order, before it clears the flags.
 * Walking velocity is added afresh each step while Grounded. In the other states the velocity is
 * the momentum alone, which OnGroundContactLost loads with the walking speed.
 */
#include "platform/physics/WalkerController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterInput.h"
#include "platform/physics/Mover.h"

#include <algorithm>

namespace engine {

namespace {

// Vertical speed below which the walker counts as neither rising nor falling.
constexpr float kVerticalRest = 0.001f;

} // namespace

void WalkerController::Awake()
{
    // The mover is used without a null check from here on, so one is added when missing. A missing
    // input is tolerated: the key then reads as up and the direction as zero.
    mover = GetComponent<Mover>();
    if (!mover)
        mover = gameObject().AddComponent<Mover>();
    characterInput = GetComponent<CharacterInput>();
    if (!characterInput)
        Debug::LogWarning("WalkerController: no character input attached");
}

void WalkerController::Update() { HandleJumpKeyInput(); }

void WalkerController::FixedUpdate()
{
    HandleJumpKeyInput();
    ControllerUpdate();
}

void WalkerController::ControllerUpdate()
{
    // The ground must be sensed first, since the state, the slope test and sliding all read it.
    // Jumping comes after the momentum, so gravity does not eat into the jump speed in the step it
    // starts.
    mover->CheckForGround();
    currentControllerState = DetermineControllerState();
    HandleMomentum();
    HandleJumping();
    Vector3 velocity;
    // In the air the momentum already holds the walking speed; adding it here too would count it
    // twice.
    if (currentControllerState == ControllerState::Grounded)
        velocity = CalculateMovementVelocity();
    velocity += GetMomentum();
    mover->SetExtendSensorRange(IsGrounded());
    mover->SetVelocity(velocity);
    savedVelocity_ = velocity;
    savedMovementVelocity_ = CalculateMovementVelocity();
    // Cleared only after the step has read them, so a tap between two physics steps still starts a
    // jump.
    jumpKeyWasLetGo = false;
    jumpKeyWasPressed = false;
}

void WalkerController::HandleJumpKeyInput()
{
    const bool pressed = IsJumpKeyPressed();
    if (jumpKeyIsPressed && !pressed) {
        jumpKeyWasLetGo = true;
        jumpInputIsLocked = false;
    }
    if (!jumpKeyIsPressed && pressed)
        jumpKeyWasPressed = true;
    jumpKeyIsPressed = pressed;
}

bool WalkerController::IsJumpKeyPressed() { return characterInput && characterInput->IsJumpKeyPressed(); }

Vector3 WalkerController::CalculateMovementDirection()
{
    if (!characterInput)
        return Vector3::zero();
    const Transform& tr = transform();
    const GameObject* cameraObject = cameraTransform.Get();
    const Transform* camera = cameraObject ? &cameraObject->transform() : nullptr;
    const Vector3 up = tr.up();
    // Flattened and normalised, so a camera tilted downwards does not slow the walk.
    Vector3 right = camera ? Vector3::ProjectOnPlane(camera->right(), up).normalized() : tr.right();
    Vector3 forward = camera ? Vector3::ProjectOnPlane(camera->forward(), up).normalized() : tr.forward();
    const Vector3 direction =
        right * characterInput->GetHorizontalMovementInput() + forward * characterInput->GetVerticalMovementInput();
    return Vector3::ClampMagnitude(direction, 1.0f);
}

Vector3 WalkerController::CalculateMovementVelocity() { return CalculateMovementDirection() * movementSpeed; }

bool WalkerController::IsRisingOrFalling() const
{
    const Vector3 vertical = Vector3::Project(GetMomentum(), transform().up());
    return vertical.magnitude() > kVerticalRest;
}

bool WalkerController::IsGroundTooSteep() const
{
    return Vector3::Angle(mover->GetGroundNormal(), transform().up()) > slopeLimit;
}

bool WalkerController::IsGrounded() const
{
    return currentControllerState == ControllerState::Grounded || currentControllerState == ControllerState::Sliding;
}

WalkerController::ControllerState WalkerController::DetermineControllerState()
{
    const bool rising = IsRisingOrFalling() && Vector3::Dot(GetMomentum(), transform().up()) > 0.0f;
    const bool grounded = mover->IsGrounded();
    const bool steep = grounded && IsGroundTooSteep();
    switch (currentControllerState) {
    case ControllerState::Grounded:
    case ControllerState::Sliding:
        if (rising || !grounded) {
            OnGroundContactLost();
            return rising ? ControllerState::Rising : ControllerState::Falling;
        }
        return steep ? ControllerState::Sliding : ControllerState::Grounded;
    case ControllerState::Falling:
    case ControllerState::Rising:
        // Tested before ground contact, so a walker moving up from ground the mover still senses
        // does not land at once.
        if (rising)
            return ControllerState::Rising;
        if (grounded && !steep) {
            OnGroundContactRegained();
            return ControllerState::Grounded;
        }
        // Reaching ground that is too steep keeps the whole momentum and raises no OnLand.
        if (steep)
            return ControllerState::Sliding;
        return ControllerState::Falling;
    case ControllerState::Jumping:
        // Letting go early ends the hold, not the rise: gravity then wears the jump speed down.
        if (time().time - currentJumpStartTime > jumpDuration || jumpKeyWasLetGo)
            return ControllerState::Rising;
        return ControllerState::Jumping;
    }
    return ControllerState::Falling;
}

void WalkerController::HandleMomentum()
{
    const Vector3 up = transform().up();
    const float dt = time().fixedDeltaTime;
    Vector3 world = GetMomentum();
    Vector3 vertical = Vector3::Project(world, up);
    Vector3 horizontal = world - vertical;
    vertical -= up * (gravity * dt);
    // Without this, the gravity subtracted above would pile up while standing and show as a sudden
    // drop on leaving the ground.
    if (currentControllerState == ControllerState::Grounded && Vector3::Dot(vertical, up) < 0.0f)
        vertical = Vector3::zero();
    if (!IsGrounded())
        horizontal = ApplyAirControl(horizontal, dt);
    const float friction = currentControllerState == ControllerState::Grounded ? groundFriction : airFriction;
    horizontal = Vector3::MoveTowards(horizontal, Vector3::zero(), friction * dt);
    world = horizontal + vertical;
    if (currentControllerState == ControllerState::Sliding) {
        // Along the slope only, pulled down it.
        const Vector3 normal = mover->GetGroundNormal();
        // Of the gravity subtracted above, only the part along the slope survives; slideGravity
        // comes on top of it.
        world = Vector3::ProjectOnPlane(world, normal);
        world += Vector3::ProjectOnPlane(-up, normal).normalized() * (slideGravity * dt);
    }
    if (currentControllerState == ControllerState::Jumping) {
        // The jump speed is held while the jump lasts.
        world = Vector3::ProjectOnPlane(world, up) + up * jumpSpeed;
    }
    SetMomentum(world);
}

Vector3 WalkerController::ApplyAirControl(Vector3 horizontal, float dt)
{
    Vector3 steer = CalculateMovementVelocity();
    const float speed = horizontal.magnitude();
    // Faster than walking already: input may turn the momentum but not add to it.
    if (speed > movementSpeed && Vector3::Dot(steer, horizontal) > 0.0f)
        steer = Vector3::ProjectOnPlane(steer, horizontal / speed);
    // At speed 5 with full input the same way, the default rates and a 0.02 s step add 7 * 2 *
    // 0.02 = 0.28.
    horizontal += steer * (airControlRate * dt);
    // The cap is the larger of the two speeds: a walker launched at 10 is held to 10, while one at
    // 5 can steer up to the default 7.
    return Vector3::ClampMagnitude(horizontal, std::max(speed, movementSpeed));
}

void WalkerController::HandleJumping()
{
    if (currentControllerState != ControllerState::Grounded)
        return;
    // The lock stops a held key from jumping again on landing; HandleJumpKeyInput lifts it on
    // release.
    if ((jumpKeyIsPressed || jumpKeyWasPressed) && !jumpInputIsLocked) {
        // Comes before OnJumpStart, so the momentum passed to OnJump includes the walking speed.
        OnGroundContactLost();
        OnJumpStart();
        currentControllerState = ControllerState::Jumping;
    }
}

void WalkerController::OnJumpStart()
{
    const Vector3 up = transform().up();
    SetMomentum(GetMomentum() + up * jumpSpeed);
    currentJumpStartTime = time().time;
    jumpInputIsLocked = true;
    OnJump.Raise(GetMomentum());
}

void WalkerController::OnGroundContactLost()
{
    // Walking speed becomes momentum, but never more than walking speed in that direction.
    const Vector3 walk = CalculateMovementVelocity();
    // Tops up to walking speed only: walking at 7 with 3 already that way adds 4, and with 10 adds
    // nothing.
    Vector3 world = GetMomentum();
    const float length = walk.magnitude();
    if (length > 0.0f) {
        const Vector3 along = walk / length;
        const float already = std::max(0.0f, Vector3::Dot(world, along));
        world += along * std::max(0.0f, length - already);
    }
    SetMomentum(world);
}

void WalkerController::OnGroundContactRegained()
{
    // Saved before the vertical part is removed, so OnLand gets the impact momentum while the
    // walker keeps only the part across its up axis.
    const Vector3 landing = GetMomentum();
    SetMomentum(Vector3::ProjectOnPlane(landing, transform().up()));
    OnLand.Raise(landing);
}

Vector3 WalkerController::GetMomentum() const
{
    // With useLocalMomentum the stored vector turns with the object, so derived walkers need this
    // and SetMomentum to work in world space.
    return useLocalMomentum ? transform().TransformDirection(momentum) : momentum;
}

void WalkerController::SetMomentum(const Vector3& worldMomentum)
{
    momentum = useLocalMomentum ? transform().InverseTransformDirection(worldMomentum) : worldMomentum;
}

void WalkerController::AddMomentum(const Vector3& worldMomentum) { SetMomentum(GetMomentum() + worldMomentum); }

void WalkerController::Teleport(const Vector3& position) { mover->Teleport(position); }

} // namespace engine
