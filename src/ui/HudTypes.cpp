/*
 * Fills the type registry with the HUD's components, split into screens and messages, bars and
 * counters, and crosshair marks. Each entry may carry operations, which bind a string to a method,
 * and a base class. RegisterHudTypes runs the three groups in turn on the same registry.
 */
#include "ui/HudTypes.h"

#include "core/IntVariable.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/CrosshairTint.h"
#include "ui/HealthBar.h"
#include "ui/HitMarker.h"
#include "ui/Message.h"
#include "ui/ObjectiveMessage.h"
#include "ui/PlayerAmmoBar.h"
#include "ui/PauseMenu.h"
#include "ui/PlayerHealthBar.h"
#include "ui/PopUp.h"
#include "ui/ProgressBar.h"
#include "ui/RandomTip.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"
#include "ui/UnlockWeaponBar.h"
#include "ui/UpdateAmmoCounterDisplay.h"
#include "ui/UpdateSecondWeaponIcon.h"

namespace slowfire {

namespace {

void RegisterScreens(engine::TypeRegistry& types)
{
    // Four names differ from their methods: SwitchScreens binds SwitchScreensTo, OpenScreen binds
    // OpenScreenOf, CloseScreen binds CloseScreenOf, and SwitchScreensByIndex binds SwitchScreens.
    // The cast on the last one selects the version taking an int, since the address of an
    // overloaded method does not say which is meant.
    types.AddComponent<UIManager>()
        .Operation("HideWeaponSelection", &UIManager::HideWeaponSelection)
        .Operation("SwitchScreens", &UIManager::SwitchScreensTo)
        .Operation("SwitchScreensByIndex", static_cast<void (UIManager::*)(int)>(&UIManager::SwitchScreens))
        .Operation("OpenScreen", &UIManager::OpenScreenOf)
        .Operation("CloseScreen", &UIManager::CloseScreenOf)
        .Operation("GoToPreviousScreen", &UIManager::GoToPreviousScreen)
        .Operation("FadeIn", &UIManager::FadeIn)
        .Operation("FadeOut", &UIManager::FadeOut)
        .Operation("LoadScene", &UIManager::LoadScene)
        .Operation("ChangeOrientation", &UIManager::ChangeOrientation);
    types.AddComponent<UIScreen>()
        .Operation("StartScreen", &UIScreen::StartScreen)
        .Operation("CloseScreen", &UIScreen::CloseScreen)
        .Operation("TriggerEndShowAnimationEvent", &UIScreen::TriggerEndShowAnimationEvent)
        .Operation("TriggerEndHideAnimationEvent", &UIScreen::TriggerEndHideAnimationEvent);
    // The banner's clip reaches DeactivateMessage by an event of the same name, which
    // Message::Awake hooks up separately; renaming the operation here does not change that event.
    types.AddComponent<Message>()
        .Operation("ActivateMessage", &Message::ActivateMessage)
        .Operation("DeactivateMessage", &Message::DeactivateMessage);
    types.AddComponent<ObjectiveMessage>().Operation("DisplayMessage", &ObjectiveMessage::DisplayMessage);
    types.AddComponent<RandomTip>()
        .Operation("StartDisplay", &RandomTip::StartDisplay)
        .Operation("StopDisplay", &RandomTip::StopDisplay);
    types.AddComponent<PauseMenu>().Operation("Pause", &PauseMenu::Pause).Operation("Resume", &PauseMenu::Resume);
    types.AddComponent<PopUp>()
        .Operation("deactivatePopUp", &PopUp::deactivatePopUp)
        .Operation("DestroyMessage", &PopUp::DestroyMessage);
}

void RegisterBars(engine::TypeRegistry& types)
{
    types.AddComponent<ProgressBar>().Operation("ResetBar", &ProgressBar::ResetBar);
    // The bases form a chain: PlayerHealthBar names HealthBar, which names ProgressBar. ResetBar
    // is bound on ProgressBar alone.
    types.AddComponent<HealthBar>().Base<ProgressBar>();
    types.AddComponent<PlayerHealthBar>().Base<HealthBar>();
    types.AddComponent<PlayerAmmoBar>().Base<ProgressBar>();
    types.AddComponent<UnlockWeaponBar>()
        .Base<ProgressBar>()
        .Operation("UpdateWeaponUnlockBar", &UnlockWeaponBar::UpdateWeaponUnlockBar);
    types.AddComponent<UpdateAmmoCounterDisplay>();
    types.AddComponent<UpdateSecondWeaponIcon>();
}

void RegisterCrosshairMarks(engine::TypeRegistry& types)
{
    // ShowTint is also the name of the animation event that CrosshairTint handles. Both routes end
    // in the same method and its range check, but the operation passes the state directly, while
    // the event carries it in its integer.
    types.AddComponent<CrosshairTint>().Operation("ShowTint", &CrosshairTint::ShowTint);
    // Has no operation because hits reach it through ProjectileSignals::OnHitInfo.
    types.AddComponent<HitMarker>();
}

} // namespace

// The field types' headers are here so that the readers and writers see complete types.
void RegisterHudTypes(engine::TypeRegistry& types)
{
    RegisterScreens(types);
    RegisterBars(types);
    RegisterCrosshairMarks(types);
}

} // namespace slowfire
