/*
 * Holds the character's hands on the gun by setting both hand goals to the hold objects on each IK
 * call, so the hands follow as the holds move.
 */
#include "weapons/GunPositionSync.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace slowfire {

namespace {

void Pin(engine::Animator& animator, engine::AvatarIKGoal goal, const engine::GameObject* hold)
{
    // Without a hold that hand's goal and weights are left alone.
    if (!hold)
        return;
    animator.SetIKPositionWeight(goal, 1.0f);
    animator.SetIKRotationWeight(goal, 1.0f);
    animator.SetIKPosition(goal, hold->transform().position());
    animator.SetIKRotation(goal, hold->transform().rotation());
}

} // namespace

void GunPositionSync::Start()
{
    anim = GetComponent<engine::Animator>();
}

void GunPositionSync::OnAnimatorIK(int)
{
    engine::Animator* animator = anim.Get();
    if (!animator)
        return;
    Pin(*animator, engine::AvatarIKGoal::RightHand, rightHandHold.Get());
    Pin(*animator, engine::AvatarIKGoal::LeftHand, leftHandHold.Get());
}

} // namespace slowfire
