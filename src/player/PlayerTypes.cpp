/*
 * Tells the type registry which player components designer data may create and which of their
 * methods it may call by name. RegisterPlayerTypes is the entry point: it adds the input, camera
 * and movement classes itself, then calls one helper for health and one for settings and control
 * layout. Each Operation pairs a text name with a member function, so the text is what data refers
 * to and has to stay stable when a method is renamed. A component without operations is registered
 * by type alone.
 */
#include "player/PlayerTypes.h"

#include "core/GameEvent.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/data/TypeRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Mover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Joystick.h"
#include "player/CameraMobileInput.h"
#include "player/CharacterAwareness.h"
#include "player/CharacterMobileInput.h"
#include "player/ControlSettings.h"
#include "player/CustomWalkerController.h"
#include "player/CustomizeControls.h"
#include "player/DragAndDropButton.h"
#include "player/KillZone.h"
#include "player/PlayerHealth.h"
#include "player/PlayerHitboxManager.h"
#include "player/ResetButtonPosition.h"
#include "player/SettingsManager.h"
#include "player/SyncButtonPosWithSave.h"
#include "player/ChangePositionOnOrientation.h"
#include "player/DynamicJoystickAnimatorController.h"
#include "player/RotateImageOnTouch.h"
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

namespace {

// Health pickups, stations and hazards reach the player through these names. TakeDamage, Death and
// the query methods are not among them, so they are called from code.
void RegisterHealthTypes(engine::TypeRegistry& types)
{
    // PlayerHealth::Reflect visits just the fields it declares itself, so the base class is named
    // here to link it with HealthObject.
    types.AddComponent<PlayerHealth>()
        .Base<HealthObject>()
        .Operation("Heal", &PlayerHealth::Heal)
        .Operation("OverHeal", &PlayerHealth::OverHeal)
        .Operation("Spawn", &PlayerHealth::Spawn)
        .Operation("EnterKillZone", &PlayerHealth::EnterKillZone)
        .Operation("SetGodMode", &PlayerHealth::SetGodMode);
    types.AddComponent<KillZone>();
    // UpdateHitBox takes no argument and reads the state variable itself, so it can serve as the
    // plain response to a state change event.
    types.AddComponent<PlayerHitboxManager>().Operation("UpdateHitBox", &PlayerHitboxManager::UpdateHitBox);
}

// The setters take the new value as their one argument, an index or a level, which fits the change
// signal of a dropdown or slider.
void RegisterSettingsTypes(engine::TypeRegistry& types)
{
    // The text SetScreenOrientaion follows the method's own spelling; data must use exactly this
    // form, and changing it here breaks the data that does.
    types.AddComponent<SettingsManager>()
        .Operation("SetQualityLevel", &SettingsManager::SetQualityLevel)
        .Operation("SetVolumeLevel", &SettingsManager::SetVolumeLevel)
        .Operation("SetMusicVolumeLevel", &SettingsManager::SetMusicVolumeLevel)
        .Operation("SetSensitivity", &SettingsManager::SetSensitivity)
        .Operation("SetAutoSensitivity", &SettingsManager::SetAutoSensitivity)
        .Operation("SetControlType", &SettingsManager::SetControlType)
        .Operation("SetFireControlType", &SettingsManager::SetFireControlType)
        .Operation("SetAimControlType", &SettingsManager::SetAimControlType)
        .Operation("SetScreenOrientaion", &SettingsManager::SetScreenOrientaion)
        .Operation("SaveSettings", &SettingsManager::SaveSettings)
        .Operation("SetVolumeLevelBack", &SettingsManager::SetVolumeLevelBack);
    types.AddComponent<CustomizeControls>()
        .Operation("ActivateCustomMenu", &CustomizeControls::ActivateCustomMenu)
        .Operation("DeactivateCustomMenu", &CustomizeControls::DeactivateCustomMenu);
    types.AddComponent<DragAndDropButton>();
    types.AddComponent<SyncButtonPosWithSave>().Operation("UpdateButtonPos", &SyncButtonPosWithSave::UpdateButtonPos);
    // Just the manual reset is named. The tutorial reset is private and arrives through the
    // component's own subscription.
    types.AddComponent<ResetButtonPosition>().Operation("ResetButtonPos", &ResetButtonPosition::ResetButtonPos);
    types.AddComponent<ControlSettings>().Operation("ApplyChange", &ControlSettings::ApplyChange);
    types.AddComponent<ChangePositionOnOrientation>();
    types.AddComponent<RotateImageOnTouch>().Operation("Rotate", &RotateImageOnTouch::Rotate);
    types.AddComponent<DynamicJoystickAnimatorController>();
}

} // namespace

// Must run before designer data that uses these components is loaded, as the names are unknown to
// the registry until then.
void RegisterPlayerTypes(engine::TypeRegistry& types)
{
    // PlayerRig.cpp also connects UpdateFireControlType, but by member pointer, so that link does
    // not depend on the name given here.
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
    // Jump input is split into three calls, so data can wire each one to a separate touch event.
    types.AddComponent<CharacterMobileInput>()
        .Operation("JumpInputRegister", &CharacterMobileInput::JumpInputRegister)
        .Operation("ReleaseJumpInput", &CharacterMobileInput::ReleaseJumpInput)
        .Operation("ContinueJumpInput", &CharacterMobileInput::ContinueJumpInput);
    types.AddComponent<WallDetectorInDive>();
    types.AddComponent<MovingPlatformOnTrigger>();
    types.AddComponent<TriggerAreaCheckParent>();
    // Registered without operations: the rig component just holds handles to its parts, which its
    // Reflect exposes as fields.
    types.AddComponent<PlayerRig>();
    RegisterHealthTypes(types);
    RegisterSettingsTypes(types);
}

} // namespace slowfire
