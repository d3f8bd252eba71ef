#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace engine {

class CharacterInput;
class GameObject;
class Mover;
class Transform;

// A walking character on a Mover: reads its CharacterInput, keeps a momentum vector
// (gravity, friction, air control, jumps) and sets the body's velocity every physics step
// (scaled time). Derived walkers replace the per-step hooks: HandleJumping,
// CalculateMovementVelocity and DetermineControllerState.
class WalkerController : public Component {
public:
    // The controller states, numbered as the game shares them.
    enum class ControllerState { Grounded = 0, Sliding = 1, Falling = 2, Rising = 3, Jumping = 4 };

    float movementSpeed = 7.0f;  // units per second on the ground
    float airControlRate = 2.0f; // how fast input steers the momentum in the air
    float jumpSpeed = 10.0f;     // upward speed of a jump
    float jumpDuration = 0.2f;   // seconds the jump speed is held while the key is held
    float airFriction = 0.5f;    // horizontal momentum lost per second in the air
    float groundFriction = 100.0f;
    float gravity = 30.0f;         // downward acceleration; 0 freezes a body without momentum
    float slideGravity = 5.0f;     // acceleration down a slope that is too steep
    float slopeLimit = 80.0f;      // steepest walkable ground, degrees
    bool useLocalMomentum = false; // momentum kept in the object's space
    // The camera: movement is relative to its transform (to the walker's own without one).
    Handle<GameObject> cameraTransform;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("movementSpeed", movementSpeed);
        v.Field("airControlRate", airControlRate);
        v.Field("jumpSpeed", jumpSpeed);
        v.Field("jumpDuration", jumpDuration);
        v.Field("airFriction", airFriction);
        v.Field("groundFriction", groundFriction);
        v.Field("gravity", gravity);
        v.Field("slideGravity", slideGravity);
        v.Field("slopeLimit", slopeLimit);
        v.Field("useLocalMomentum", useLocalMomentum);
        v.Field("cameraTransform", cameraTransform);
    }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // Momentum in world space (converted when kept locally).
    Vector3 GetMomentum() const;
    void SetMomentum(const Vector3& worldMomentum);
    void AddMomentum(const Vector3& worldMomentum);
    // Velocity set on the body in the last step, and its part from the input.
    Vector3 GetVelocity() const { return savedVelocity_; }
    Vector3 GetMovementVelocity() const { return savedMovementVelocity_; }
    ControllerState GetCurrentState() const { return currentControllerState; }
    bool IsGrounded() const;
    bool IsSliding() const { return currentControllerState == ControllerState::Sliding; }
    // Places the feet at 'position', keeping the momentum.
    void Teleport(const Vector3& position);

    Event<Vector3> OnJump; // momentum at the jump
    Event<Vector3> OnLand; // momentum when ground was found again

protected:
    // Per-step hooks.
    virtual void HandleJumping();
    virtual Vector3 CalculateMovementVelocity();
    virtual ControllerState DetermineControllerState();
    // Input direction relative to the camera, at most 1 long.
    Vector3 CalculateMovementDirection();
    // The walker leaves the ground: carries the movement velocity into the momentum.
    void OnGroundContactLost();
    void OnGroundContactRegained();
    // Adds the jump speed and locks the jump key until it is released.
    void OnJumpStart();
    bool IsJumpKeyPressed();

    Mover* mover = nullptr;
    CharacterInput* characterInput = nullptr;
    ControllerState currentControllerState = ControllerState::Grounded; // falls at once if placed in the air
    Vector3 momentum;                                                   // world or local, as useLocalMomentum says
    bool jumpKeyIsPressed = false;
    bool jumpKeyWasPressed = false; // pressed since the last step
    bool jumpKeyWasLetGo = false;   // released since the last step
    bool jumpInputIsLocked = false;
    double currentJumpStartTime = 0.0;

private:
    void ControllerUpdate();
    void HandleJumpKeyInput();
    void HandleMomentum();
    Vector3 ApplyAirControl(Vector3 horizontal, float dt);
    bool IsRisingOrFalling() const;
    bool IsGroundTooSteep() const;

    Vector3 savedVelocity_;
    Vector3 savedMovementVelocity_;
};

} // namespace engine
