/*
 * Performs one walk per entry into the state. OnStateEnter re-arms the route step and clears the
 * shot count; OnStateUpdate takes that step once, keeps walking, and swaps the animator flags on
 * arrival.
 */
#include "enemies/ChangePosition.h"

#include "enemies/EnemyAnimatorFlags.h"
#include "enemies/EnemyStateController.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/animation/Animator.h"

namespace slowfire {

void ChangePosition::OnStateEnter(engine::Animator& animator, int layer)
{
    PatrolBehaviour::OnStateEnter(animator, layer);
    hasUpdatedPosition = false;
    if (EnemyWeaponController* weapon = controller())
        weapon->ResetShotCount();
}

void ChangePosition::OnStateUpdate(engine::Animator& animator, int)
{
    // Returning before the flag is set keeps the route step pending until the enemy can walk.
    if (!OnNavMesh() || !moods())
        return;
    if (!hasUpdatedPosition) {
        WalkRoute();
        hasUpdatedPosition = true;
    }
    // On until it gets there, though a state fading out dropped the path.
    WalkTo(moods()->GetDestinationOnPath());
    SetStartShooting(false);
    if (!moods()->CheckReachWaypoint())
        return;
    Halt();
    animator.SetBool(EnemyAnimatorFlags::isPatrolling, false);
    animator.SetBool(EnemyAnimatorFlags::isIdle, true);
}

} // namespace slowfire
