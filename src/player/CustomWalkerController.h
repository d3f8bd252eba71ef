#pragma once
#include "platform/core/Event.h"
#include "platform/physics/WalkerController.h"

namespace slowfire {

class GameEvent;
class IntVariable;

// The player's walker: its jump is a forward dive along the camera's level forward, it
// shares its controller state through a variable and an event, and it reports movement.
// Runs in the physics step (scaled time).
class CustomWalkerController : public engine::WalkerController {
public:
    float jumpInstantMomentum = 0.0f;        // strength of the forward dive push
    IntVariable* characterState = nullptr;   // RuntimeValue: the controller state
    GameEvent* characterStateEvent = nullptr; // raised when the state changes

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        WalkerController::Reflect(v);
        v.Field("jumpInstantMomentum", jumpInstantMomentum);
        v.Field("characterState", characterState);
        v.Field("characterStateEvent", characterStateEvent);
    }

    // Cancels the dive push after the player hit an obstacle in the air: only sideways
    // momentum is kept, and the player falls.
    void OnContactInDive();

    // The walker moves by its input this step.
    static inline engine::Event<> OnTheMove;
    // The walker's input starts (true) or stops (false) moving it.
    static inline engine::Event<bool> OnWalkingChange;

protected:
    void HandleJumping() override;
    engine::Vector3 CalculateMovementVelocity() override;
    ControllerState DetermineControllerState() override;

private:
    engine::Vector3 CameraForward() const;
    void ShareState(ControllerState state);
    void ReportWalking(bool walking);

    bool walking_ = false; // as last reported
};

} // namespace slowfire
