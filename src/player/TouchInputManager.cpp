/*
 * Publishes look and fire input through static values that Update refreshes, and announces lock-on
 * changes and fire presses as events. The look comes from one source at a time, chosen by the aim
 * control variable, while the fire flag can be set by the named button or by the public enable and
 * disable calls.
 */
#include "player/TouchInputManager.h"

#include "core/IntVariable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"

namespace slowfire {

namespace {

constexpr int kJoystickAim = 0;
constexpr int kTouchpadAim = 1;
constexpr float kTouchpadLookScale = 0.5f;

} // namespace

void TouchInputManager::Awake()
{
    // Leaving before the subscription keeps an instance that failed its claim from also handling
    // target reports.
    if (!ClaimInstance())
        return;
    lockOnMode = false;
    lifetime_.Add(SphereTargetDetectionSignals::AcquireTarget, this, &TouchInputManager::ChangeControlMode);
}

void TouchInputManager::Start()
{
    UpdateFireControlType();
    // Gives listeners the starting state without waiting for a first target report.
    ChangeLockState.Raise(lockOnMode);
}

void TouchInputManager::Update()
{
    ReadLookInput();
    ReadFireButton();
}

void TouchInputManager::EnableFireInput()
{
    Fire = true;
    OnFireInputPress.Raise();
}

void TouchInputManager::DisableFireInput()
{
    Fire = false;
}

void TouchInputManager::UpdateFireControlType()
{
    if (!fireControlType)
        return;
    const int type = fireControlType->InitialValue;
    if (type == 0 || type == 1)
        autoFire = type == 1;
}

void TouchInputManager::UpdateAimControlType()
{
    engine::Joystick* stick = aimJoystick.Get();
    if (!stick || !aimControlType)
        return;
    const int type = aimControlType->InitialValue;
    if (type == kJoystickAim || type == kTouchpadAim)
        stick->gameObject().SetActive(type == kJoystickAim);
}

void TouchInputManager::ChangeControlMode(const TargetList* status, bool)
{
    lockOnMode = status && !status->empty();
    // Raised for each report, even when the state is unchanged, so listeners must tolerate
    // repeats.
    ChangeLockState.Raise(lockOnMode);
}

void TouchInputManager::ReadLookInput()
{
    // With no variable, -1 matches neither aim control and control falls through to the clearing
    // step.
    const int type = aimControlType ? aimControlType->InitialValue : -1;
    if (type == kTouchpadAim) {
        const engine::Input& input = engine::Input::Ensure(world());
        WriteLook(input.GetAxisRaw(mouseHorizontalAxis) * lookSens * kTouchpadLookScale,
                  input.GetAxisRaw(mouseVerticalAxis) * lookSens * kTouchpadLookScale);
        return;
    }
    // Unscaled time keeps the turn rate the same in slow motion. A full stick at sensitivity 1 and
    // rate 30 over a 0.02 s frame gives 0.6.
    if (type == kJoystickAim && aimJoystick) {
        // A held stick is a rate; the look input is a per-frame amount.
        const float perFrame = lookSens * joystickLookRate * time().unscaledDeltaTime;
        WriteLook(aimJoystick->Horizontal() * perFrame, aimJoystick->Vertical() * perFrame);
        return;
    }
    // Leaving a look control must not leave its last value turning the camera.
    if (wroteLook_) {
        Horizontal = 0.0f;
        Vertical = 0.0f;
        // The zeros are written once; later frames leave the shared values alone.
        wroteLook_ = false;
    }
}

void TouchInputManager::ReadFireButton()
{
    const engine::Input& input = engine::Input::Ensure(world());
    if (input.GetButtonDown(fireButtonName))
        EnableFireInput();
    // Checked after the press, so a press and release within one frame still raises the event but
    // ends with Fire off.
    if (input.GetButtonUp(fireButtonName))
        Fire = false;
}

void TouchInputManager::WriteLook(float horizontal, float vertical)
{
    Horizontal = horizontal;
    Vertical = vertical;
    wroteLook_ = true;
}

} // namespace slowfire
