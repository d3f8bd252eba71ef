/*
 * Moves the agent sideways by hand for a randomly varied time, then hands over to patrol and
 * follow by setting animator flags. Entry picks the duration and zeroes the clock that the updates
 * add to.
 */
#include "enemies/Strafing.h"

#include "enemies/EnemyAnimatorFlags.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace slowfire {

void Strafing::OnStateEnter(engine::Animator& animator, int layer)
{
    EnemyStateBehaviour::OnStateEnter(animator, layer);
    // With the defaults the duration falls between 0.9 and 1.1 seconds.
    duration = defaultDuration + RandomRange(-durationVariance, durationVariance);
    // A sidestep cut short by another state starts afresh next time.
    time = 0.0f;
    if (engine::NavMeshAgent* walker = agent())
        walker->speed = speed;
    animator.SetBool(EnemyAnimatorFlags::isFollowing, false);
    animator.SetBool(EnemyAnimatorFlags::isPatrolling, false);
    if (EnemyWeaponController* weapon = controller())
        weapon->ResetShotCount();
}

void Strafing::OnStateUpdate(engine::Animator& animator, int)
{
    if (!OnNavMesh())
        return;
    const float deltaTime = DeltaTime();
    engine::NavMeshAgent& walker = *agent();
    // Drops any path first, so the agent's own steering does not pull against the sideways Move.
    walker.ResetPath();
    walker.Move(body()->right() * (direction * speed * deltaTime));
    time += deltaTime;
    // The move comes before this test: with a duration of 1 and steps of 0.4, the state ends on
    // the third update, after 1.2 seconds of movement.
    if (time < duration)
        return;
    time = 0.0f;
    animator.SetBool(EnemyAnimatorFlags::isPatrolling, true);
    animator.SetBool(EnemyAnimatorFlags::isFollowing, true);
    animator.SetBool(direction > 0.0f ? EnemyAnimatorFlags::isStrafeRight : EnemyAnimatorFlags::isStrafeLeft, false);
}

} // namespace slowfire
