/*
 * Asks the weapon for leave to attack on each update, and either fires and turns, starts a
 * sidestep, or stands for another update.
 */
#include "enemies/WaitBehaviour.h"

#include "enemies/EnemyAimingController.h"
#include "enemies/EnemyAnimatorFlags.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/animation/Animator.h"

namespace slowfire {

void WaitBehaviour::OnStateUpdate(engine::Animator& animator, int)
{
    EnemyWeaponController* weapon = controller();
    if (!weapon)
        return;
    DetectPlayer();
    if (weapon->CanAttack(playerPos.Get(), true)) {
        SetStartShooting(true);
        if (EnemyAimingController* aim = aiming())
            aim->SetWeaponAimingAngle(playerPos.Get());
        Turn();
        return;
    }
    if (weapon->hasFired(true) || !weapon->CanAttack(playerPos.Get(), true)) {
        SetStartShooting(false);
        animator.SetBool(strafeRight ? EnemyAnimatorFlags::isStrafeRight : EnemyAnimatorFlags::isStrafeLeft, true);
        return;
    }
    // Reached only when the first request was refused but the second was granted with the burst
    // unfinished.
    Turn();
}

} // namespace slowfire
