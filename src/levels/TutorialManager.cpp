#include "levels/TutorialManager.h"

#include "aiming/SphereTargetDetection.h"
#include "core/GameController.h"
#include "core/IntVariable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "player/DoubleClick.h"
#include "time/HoldOverdrive.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <cmath>

namespace slowfire {

namespace {

constexpr float kSidewaysThreshold = 0.9f; // a raw axis beyond this, either way, is a strafe

enum TaughtPanel { Fire = 1, Strafe = 2, EmptiedGun = 3, Swap = 4 };

void SetActive(const engine::Handle<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* target = object.Get())
        target->SetActive(active);
}

void SetValue(IntVariable* variable, int value)
{
    if (variable)
        variable->RuntimeValue = value;
}

} // namespace

void TutorialManager::Start()
{
    for (int part = 0; part < PartCount(); ++part)
        Show(part, false);
    if (SphereTargetDetection* targets = detection.Get())
        targets->DisableDoubleTap();
    SetActive(challengesButton, false);
    SetActive(changeWeaponButton, false);
    SetValue(unlockOverdriveInput, 1);
    if (progress >= 0 && progress < PartCount()) {
        Show(progress, true);
        open_ = true;
        ListenForClosing(progress);
    }
}

void TutorialManager::Update()
{
    if (open_ && TaughtActionDone())
        ClosePanel();
}

// The panels taught by a button or the stick are watched here; the others by their events.
bool TutorialManager::TaughtActionDone() const
{
    const engine::Input* input = world().GetSystem<engine::Input>();
    if (!input)
        return false;
    if (progress == Fire)
        return input->GetButtonDown(fireInput);
    if (progress == Strafe)
        return std::fabs(input->GetAxisRaw(horizontalInput)) > kSidewaysThreshold;
    return false;
}

// The tutorial's restrictions end with it, the detection's double tap too.
void TutorialManager::OnDisable()
{
    if (SphereTargetDetection* targets = detection.Get())
        targets->EnableDoubleTap();
    SetActive(pauseButton, true);
    SetActive(changeWeaponButton, true);
    SetActive(challengesButton, true);
    onProgress.RemoveAllListeners();
    onClosePanel.RemoveAllListeners();
    SetValue(unlockOverdriveInput, 0);
}

void TutorialManager::Progress()
{
    // The last panel has no next one: a stray trigger past it opens nothing.
    if (progress + 1 >= PartCount())
        return;
    Open(progress + 1);
}

bool TutorialManager::ProgressWithCondition()
{
    if (progress != Fire || progress + 1 >= PartCount())
        return false;
    Open(Strafe);
    return true;
}

// The panel before, had it not been closed, gives way with its closers.
void TutorialManager::Open(int part)
{
    panelSubs_.RemoveAll();
    Show(progress, false);
    progress = part;
    Show(progress, true);
    open_ = true;
    onProgress.Invoke();
    SetActive(pauseButton, false);
    if (progress == Swap)
        SetActive(changeWeaponButton, true);
    if (progress == EmptiedGun)
        UnloadHeldGun();
    ListenForClosing(progress);
}

void TutorialManager::ListenForClosing(int part)
{
    switch (part) {
    case Fire:
    case Strafe:
        break; // watched every frame
    case EmptiedGun:
        panelSubs_.Add(DoubleClick::OnTouch, this, &TutorialManager::ClosePanel);
        break;
    case Swap:
        panelSubs_.Add(WeaponManager::OnWeaponSwap, this, &TutorialManager::ClosePanel);
        break;
    default:
        panelSubs_.Add(DoubleClick::OnTouch, this, &TutorialManager::ClosePanel);
        panelSubs_.Add(HoldOverdrive::OnHoldTimeUpdate, this, &TutorialManager::ClosePanel);
        break;
    }
}

void TutorialManager::ClosePanel()
{
    if (!open_)
        return;
    open_ = false;
    panelSubs_.RemoveAll();
    SetActive(pauseButton, true);
    Show(progress, false);
    onClosePanel.Invoke();
    if (progress + 1 == PartCount())
        if (GameController* game = GameController::Current())
            game->DestroyTutorial();
}

// The gun in the player's hand, not any gun that happens to be active (an enemy's).
void TutorialManager::UnloadHeldGun() const
{
    const WeaponManager* weapons = WeaponManager::Instance();
    const Item* held = weapons ? weapons->currentWeapon.Get() : nullptr;
    if (Weapon* gun = held ? held->weapon() : nullptr)
        gun->UnloadWeapon();
}

void TutorialManager::Show(int part, bool shown) const
{
    if (part >= 0 && part < PartCount())
        SetActive(tutorialParts[static_cast<size_t>(part)], shown);
}

} // namespace slowfire
