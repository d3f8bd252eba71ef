#include "enemies/FollowBehaviour.h"

#include "enemies/EnemyAnimatorFlags.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"

namespace slowfire {

namespace {
constexpr float kAligned = 1e-4f; // squared length below which two directions count as parallel
}

void FollowBehaviour::OnStateEnter(engine::Animator& animator, int layer)
{
    EnemyStateBehaviour::OnStateEnter(animator, layer);
    playerTransform = player();
    if (!body())
        return;
    offsetPosition = SideOfPlayer() * RandomRange(minOffsetToPlayerPosition, maxOffsetToPlayerPosition);
    if (engine::NavMeshAgent* walker = agent())
        walker->speed = speed;
}

engine::Vector3 FollowBehaviour::SideOfPlayer() const
{
    const engine::Vector3 side = engine::Vector3::Cross(engine::Vector3::up(), playerPosition - body()->position());
    // With the player straight above or below there is no side to pick: take the enemy's right.
    return side.sqrMagnitude() < kAligned ? body()->right() : side.normalized();
}

void FollowBehaviour::OnStateUpdate(engine::Animator& animator, int)
{
    EnemyWeaponController* weapon = controller();
    if (!weapon)
        return;
    // With no player to follow, or no token to attack it with, it stands.
    engine::GameObject* target = playerTransform.Get();
    if (!target || !weapon->CanAttack(target, false))
        return Stop(animator);
    const engine::Vector3 at = target->transform().position();
    playerPosition = at + offsetPosition;
    const float distance = engine::Vector3::Distance(body()->position(), at);
    if (distance > stoppingDistance) {
        // A halt by an earlier state would hold the agent on its new path.
        if (engine::NavMeshAgent* walker = agent())
            walker->isStopped = false;
        WalkTo(playerPosition);
        SetStartShooting(false);
    } else if (distance > retreatDistance && distance < stoppingDistance) {
        Stop(animator);
    } else if (distance < retreatDistance) {
        BackOff(at);
    }
    turn_.Want(EnemyTurn::YawTowards(Eye(), at));
    turn_.Step(*body(), angularVelocity, DeltaTime());
}

void FollowBehaviour::Stop(engine::Animator& animator)
{
    Halt();
    animator.SetBool(EnemyAnimatorFlags::isFollowing, false);
    animator.SetBool(EnemyAnimatorFlags::isIdle, true);
}

void FollowBehaviour::BackOff(const engine::Vector3& from)
{
    engine::NavMeshAgent* walker = agent();
    if (!walker || !walker->isOnNavMesh())
        return;
    engine::Vector3 away = body()->position() - from;
    away.y = 0.0f;
    walker->ResetPath();
    walker->Move(away.normalized() * (speed * DeltaTime()));
}

} // namespace slowfire
