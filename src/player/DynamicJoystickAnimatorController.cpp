/*
 * Mirrors the touch input's lock state into a flag and plays the matching animation, listening
 * from Start until the component is destroyed.
 */
#include "player/DynamicJoystickAnimatorController.h"

#include "platform/animation/Animator.h"
#include "player/TouchInputManager.h"

namespace slowfire {

void DynamicJoystickAnimatorController::Start()
{
    anim = GetComponent<engine::Animator>();
    lifetime_.Add(TouchInputManager::ChangeLockState, this, &DynamicJoystickAnimatorController::ChangeLockState);
}

void DynamicJoystickAnimatorController::ChangeLockState(bool locked)
{
    lockOnTarget = locked;
    // Without an animator the flag is still updated.
    if (engine::Animator* animator = anim.Get())
        animator->Play(locked ? "LockOn" : "Idle");
}

} // namespace slowfire
