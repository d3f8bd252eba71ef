/*
 * Steers the agent along its patrol route through the state controller, which picks the node to
 * walk to. Each update moves the walk on first and looks for the player second, so the update that
 * finds the player still ends halted.
 */
#include "enemies/PatrolBehaviour.h"

#include "enemies/EnemyAnimatorFlags.h"
#include "enemies/EnemyStateController.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace slowfire {

void PatrolBehaviour::OnStateEnter(engine::Animator& animator, int layer)
{
    EnemyStateBehaviour::OnStateEnter(animator, layer);
    engine::NavMeshAgent* walker = agent();
    EnemyStateController* route = moods();
    if (!walker || !route)
        return;
    walker->speed = speed;
    route->SetPathDestinationToClosestNode();
    WalkTo(route->GetDestinationOnPath());
    if (walker->isOnNavMesh())
        walker->isStopped = false;
}

void PatrolBehaviour::OnStateUpdate(engine::Animator& animator, int)
{
    if (!OnNavMesh() || !moods())
        return;
    WalkRoute();
    SetStartShooting(false);
    DetectPlayer();
    if (!playerPos)
        return;
    // Comes after WalkRoute, which has just given the agent a destination in this same update.
    Halt();
    animator.SetBool(EnemyAnimatorFlags::isPatrolling, false);
}

void PatrolBehaviour::WalkRoute()
{
    EnemyStateController& route = *moods();
    route.UpdatePathDestination();
    WalkTo(route.GetDestinationOnPath());
}

} // namespace slowfire
