#include "player/WallDetectorInDive.h"

#include "core/IntVariable.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/WalkerController.h"
#include "player/CustomWalkerController.h"

namespace slowfire {

void WallDetectorInDive::OnCollisionEnter(const engine::Collision& collision)
{
    if (!IsAirborne() || !collision.gameObject || !controller)
        return;
    if (obstacleLayers.Contains(collision.gameObject->layer()))
        controller->OnContactInDive();
}

bool WallDetectorInDive::IsAirborne() const
{
    using State = engine::WalkerController::ControllerState;
    if (!characterState)
        return false;
    const auto state = static_cast<State>(characterState->RuntimeValue);
    return state == State::Falling || state == State::Rising || state == State::Jumping;
}

} // namespace slowfire
