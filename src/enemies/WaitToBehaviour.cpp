/*
 * Holds the enemy in place until its burst is complete, then switches the animator flags from idle
 * to patrol and follow and lets the agent walk again.
 */
#include "enemies/WaitToBehaviour.h"

#include "enemies/EnemyAnimatorFlags.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace slowfire {

void WaitToBehaviour::OnStateUpdate(engine::Animator& animator, int)
{
    EnemyWeaponController* weapon = controller();
    if (!weapon)
        return;
    DetectPlayer();
    if (MayAttack()) {
        Attack();
        Turn();
        return;
    }
    // MayAttack also refuses for want of a token or a player; until the burst is complete the
    // enemy keeps standing and turning.
    if (!weapon->hasFired(true)) {
        Turn();
        return;
    }
    SetStartShooting(false);
    animator.SetBool(EnemyAnimatorFlags::isIdle, false);
    animator.SetBool(EnemyAnimatorFlags::isPatrolling, true);
    animator.SetBool(EnemyAnimatorFlags::isFollowing, true);
    if (engine::NavMeshAgent* walker = agent())
        walker->isStopped = false;
    enemyInSight = false;
}

} // namespace slowfire
