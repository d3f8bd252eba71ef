#include "time/HoldOverdrive.h"

#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace slowfire {

void HoldOverdrive::Update()
{
    const engine::Input& input = engine::Input::Ensure(world());
    const float now = static_cast<float>(time().unscaledTime);
    if (input.GetButtonDown(changeWeaponInput))
        Press(now);
    if (isHolding)
        WatchHold(now);
    if (input.GetButtonUp(changeWeaponInput))
        Release(now);
}

void HoldOverdrive::Press(float now)
{
    startTime = now;
    isHolding = true;
    OnHoldStart.Raise();
}

void HoldOverdrive::WatchHold(float now)
{
    if (now - startTime > holdTime && !HoldReached()) {
        SetState(1);
        OnHoldTimeUpdate.Raise();
    }
}

// A release whose press this component never saw (it was enabled with the button down)
// is neither a tap nor a hold.
void HoldOverdrive::Release(float now)
{
    if (!isHolding)
        return;
    isHolding = false;
    SetState(0);
    OnHoldTimeUpdate.Raise();
    endTime = now;
    const float held = endTime - startTime;
    if (held > holdTime)
        OnHold.Raise();
    else if (held < holdTime)
        OnTouch.Raise();
}

// The shared variable when there is one: whatever else writes it is followed.
bool HoldOverdrive::HoldReached() const
{
    return OverdriveState ? OverdriveState->RuntimeValue != 0 : holdReached_;
}

void HoldOverdrive::SetState(int state)
{
    holdReached_ = state != 0;
    if (OverdriveState)
        OverdriveState->RuntimeValue = state;
}

} // namespace slowfire
