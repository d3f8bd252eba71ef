/*
 * Switches one animator between three states as the auto-aim raises crosshairAimPos. The
 * subscription made in Start lasts until destruction, so a state reported while the component is
 * disabled is still taken, with the animator's speed at 0.
 */
#include "aiming/CrosshairAnimationController.h"

#include "aiming/AutoAimCrosshair.h"
#include "platform/animation/Animator.h"

namespace slowfire {

void CrosshairAnimationController::OnEnable()
{
    SetSpeed(1.0f);
}

void CrosshairAnimationController::Start()
{
    lifetime_.Add(AutoAimCrosshair::crosshairAimPos, this, &CrosshairAnimationController::ChangeAnimationStatus);
}

void CrosshairAnimationController::OnDisable()
{
    SetSpeed(0.0f);
}

void CrosshairAnimationController::ChangeAnimationStatus(int status)
{
    // The stored state starts at 0, which is kNoTarget, so a first report of no target plays
    // nothing.
    if (status == crosshairState)
        return;
    crosshairState = status;
    switch (status) {
    case AutoAimCrosshair::kNoTarget:
        Play(idleAnimation);
        break;
    case AutoAimCrosshair::kHeadTargeted:
        Play(criticalAnimation);
        break;
    case AutoAimCrosshair::kBodyTargeted:
        Play(bodyTargetAnimation);
        break;
    default:
        break;
    }
}

void CrosshairAnimationController::SetSpeed(float speed)
{
    if (engine::Animator* animator = anim.Get())
        animator->speed = speed;
}

void CrosshairAnimationController::Play(const std::string& state)
{
    // The start time of 0 plays the state from its beginning.
    if (engine::Animator* animator = anim.Get())
        animator->Play(state, 0, 0.0f);
}

} // namespace slowfire
