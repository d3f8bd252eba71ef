#include "player/TouchInputManager.h"

#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace slowfire {

namespace {

constexpr int kTouchpadAim = 1;
constexpr float kTouchpadLookScale = 0.5f;

} // namespace

void TouchInputManager::Awake()
{
    if (!ClaimInstance())
        return;
    lockOnMode = false;
    SphereTargetDetection::AcquireTarget.Add(this, &TouchInputManager::ChangeControlMode);
}

void TouchInputManager::Start()
{
    UpdateFireControlType();
    ChangeLockState.Raise(lockOnMode);
}

void TouchInputManager::Update()
{
    ReadLookInput();
    ReadFireButton();
}

void TouchInputManager::OnDestroy()
{
    SphereTargetDetection::AcquireTarget.Remove(this, &TouchInputManager::ChangeControlMode);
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

void TouchInputManager::ChangeControlMode(const SphereTargetDetection::TargetList* status, bool)
{
    lockOnMode = status && !status->empty();
    ChangeLockState.Raise(lockOnMode);
}

void TouchInputManager::ReadLookInput()
{
    if (aimControlType && aimControlType->InitialValue == kTouchpadAim) {
        const engine::Input& input = engine::Input::Ensure(world());
        WriteLook(input.GetAxisRaw(mouseHorizontalAxis) * lookSens * kTouchpadLookScale,
                  input.GetAxisRaw(mouseVerticalAxis) * lookSens * kTouchpadLookScale);
        return;
    }
    // Leaving the touchpad must not leave its last look value turning the camera.
    if (wroteLook_)
        WriteLook(0.0f, 0.0f);
    wroteLook_ = false;
}

void TouchInputManager::ReadFireButton()
{
    const engine::Input& input = engine::Input::Ensure(world());
    if (input.GetButtonDown(fireButtonName))
        EnableFireInput();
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
