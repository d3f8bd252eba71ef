/*
 * Drives an enemy that holds its place: each update it looks for the player, then either attacks
 * or holds fire and sets a strafe flag on the animator, and last turns the body. Attack and
 * HoldFire record the outcome in enemyInSight, which Turn reads in the same update to choose
 * between facing the player and looking about.
 */
#include "enemies/IdleBehaviour.h"

#include "enemies/EnemyAimingController.h"
#include "enemies/EnemyAnimatorFlags.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace slowfire {

void IdleBehaviour::OnStateEnter(engine::Animator& animator, int layer)
{
    EnemyStateBehaviour::OnStateEnter(animator, layer);
    // A default of 2 with a variance of 0.5 gives a speed between 1.5 and 2.5, drawn anew on each
    // entry.
    angularVelocity = DefaultAngularVelocity + RandomRange(-angularVelocityVariance, angularVelocityVariance);
    if (const engine::Transform* enemy = body())
        calculatedRotation = engine::Quaternion::Euler(0.0f, enemy->eulerAngles().y, 0.0f);
    if (LeftRightStrafe)
        strafeRight = !strafeRight;
    animator.SetBool(EnemyAnimatorFlags::isStrafeRight, false);
    animator.SetBool(EnemyAnimatorFlags::isStrafeLeft, false);
    animator.SetBool(EnemyAnimatorFlags::isIdle, true);
}

void IdleBehaviour::OnStateUpdate(engine::Animator& animator, int)
{
    if (!controller())
        return;
    DetectPlayer();
    if (MayAttack()) {
        Attack();
    } else {
        HoldFire();
        animator.SetBool(EnemyAnimatorFlags::isIdle, false);
        // Left is chosen only while a turn is under way and strafeRight is false.
        const bool right = !turn_.isAiming || strafeRight;
        animator.SetBool(right ? EnemyAnimatorFlags::isStrafeRight : EnemyAnimatorFlags::isStrafeLeft, true);
    }
    Turn();
}

bool IdleBehaviour::MayAttack()
{
    EnemyWeaponController& weapon = *controller();
    // The order matters: CanAttack makes or withdraws the token request even without a player, and
    // hasFired(true), which gives the token back after a complete burst, runs only once a token is
    // granted. The caller has checked that controller() exists.
    return weapon.CanAttack(playerPos.Get(), true) && playerPos && !weapon.hasFired(true);
}

void IdleBehaviour::Attack()
{
    enemyInSight = true;
    EnemyAimingController* aim = aiming();
    SetStartShooting(aim && aim->CanFire(playerPos.Get()));
    if (aim)
        aim->SetWeaponAimingAngle(playerPos.Get());
}

void IdleBehaviour::HoldFire()
{
    enemyInSight = false;
    SetStartShooting(false);
}

void IdleBehaviour::Turn()
{
    engine::Transform* enemy = body();
    if (!enemy)
        return;
    // A new rotation is picked only between turns, so a turn under way runs to its end; each pick
    // flips the side of the look about.
    if (!turn_.isAiming) {
        rotationDirection = -rotationDirection;
        calculatedRotation = WantedRotation();
    }
    turn_.Want(calculatedRotation);
    turn_.Step(*enemy, angularVelocity, DeltaTime());
}

engine::Quaternion IdleBehaviour::WantedRotation() const
{
    const engine::GameObject* target = playerPos.Get();
    if (enemyInSight && target)
        return EnemyTurn::YawTowards(Eye(), target->transform().position());
    // The last rotation is wanted again, and Want ignores one it is already turned to.
    if (!randomRotationInIdle)
        return calculatedRotation;
    // The look about turns from the current heading; scaling the whole yaw by the side
    // would mirror the heading instead.
    const float yaw = body()->eulerAngles().y + RandomRange(minRotationInIdle, maxRotationInIdle) * rotationDirection;
    // From a heading of 90 with a random 30, the sides give 120 and 60.
    return engine::Quaternion::Euler(0.0f, yaw, 0.0f);
}

} // namespace slowfire
