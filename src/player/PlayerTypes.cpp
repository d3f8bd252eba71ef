#include "player/PlayerTypes.h"

#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Joystick.h"
#include "player/CameraMobileInput.h"
#include "player/CharacterAwareness.h"
#include "player/CharacterMobileInput.h"
#include "player/CustomWalkerController.h"
#include "player/DoubleClick.h"
#include "player/FPCameraController.h"
#include "player/FixedButton.h"
#include "player/FixedTouchField.h"
#include "player/MovingPlatformOnTrigger.h"
#include "player/PlayerRig.h"
#include "player/Swipe.h"
#include "player/TouchInputManager.h"
#include "player/TriggerAreaCheckParent.h"
#include "player/WallDetectorInDive.h"

namespace slowfire {

void RegisterPlayerTypes(engine::TypeRegistry& types)
{
    types.AddComponent<TouchInputManager>()
        .Operation("SetLookSensitivity", &TouchInputManager::SetLookSensitivity)
        .Operation("EnableFireInput", &TouchInputManager::EnableFireInput)
        .Operation("DisableFireInput", &TouchInputManager::DisableFireInput)
        .Operation("UpdateFireControlType", &TouchInputManager::UpdateFireControlType)
        .Operation("UpdateAimControlType", &TouchInputManager::UpdateAimControlType);
    types.AddComponent<FixedTouchField>();
    types.AddComponent<FixedButton>();
    types.AddComponent<Swipe>();
    types.AddComponent<DoubleClick>().Operation("ResetCounter", &DoubleClick::ResetCounter);
    types.AddComponent<CameraMobileInput>();
    types.AddComponent<FPCameraController>()
        .Operation("ChangeLockState", &FPCameraController::ChangeLockState)
        .Operation("SetFOV", &FPCameraController::SetFOV);
    types.AddComponent<CharacterAwareness>();
    types.AddComponent<CustomWalkerController>().Operation("OnContactInDive", &CustomWalkerController::OnContactInDive);
    types.AddComponent<CharacterMobileInput>()
        .Operation("JumpInputRegister", &CharacterMobileInput::JumpInputRegister)
        .Operation("ReleaseJumpInput", &CharacterMobileInput::ReleaseJumpInput)
        .Operation("ContinueJumpInput", &CharacterMobileInput::ContinueJumpInput);
    types.AddComponent<WallDetectorInDive>();
    types.AddComponent<MovingPlatformOnTrigger>();
    types.AddComponent<TriggerAreaCheckParent>();
    types.AddComponent<PlayerRig>();
}

} // namespace slowfire
