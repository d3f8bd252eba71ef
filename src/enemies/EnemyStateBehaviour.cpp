/*
 * Gives animation states access to the enemy's parts and the moves they share: detecting, walking,
 * halting and shooting. Entering a state looks the parts up through the animator's parents and
 * keeps handles, which the getters and helpers below read. A state that overrides OnStateEnter has
 * to call this one first, or the getters return null and the helpers do nothing.
 */
#include "enemies/EnemyStateBehaviour.h"

#include "enemies/EnemyAimingController.h"
#include "enemies/EnemyStateController.h"
#include "enemies/EnemyTargetDetection.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"

namespace slowfire {

namespace {
constexpr float kReplanDistance = 0.25f; // metres, across the ground, a walk target moves before a new path
}

void EnemyStateBehaviour::OnStateEnter(engine::Animator& animator, int) { FindParts(animator); }

void EnemyStateBehaviour::FindParts(engine::Animator& animator)
{
    // The weapon controller's handle doubles as the "already found" mark. A failed lookup leaves
    // it empty, so the next entry tries again.
    if (controller_)
        return;
    EnemyWeaponController* found = animator.GetComponentInParent<EnemyWeaponController>();
    if (!found)
        return;
    controller_ = found;
    agent_ = found->GetComponent<engine::NavMeshAgent>();
    // A detection wired on the weapon controller wins over one found beside it.
    detection_ = found->targetDetection ? found->targetDetection.Get() : found->GetComponent<EnemyTargetDetection>();
    aiming_ = found->GetComponentInChildren<EnemyAimingController>();
    moods_ = found->GetComponent<EnemyStateController>();
}

EnemyWeaponController* EnemyStateBehaviour::controller() const { return controller_.Get(); }
engine::NavMeshAgent* EnemyStateBehaviour::agent() const { return agent_.Get(); }
EnemyTargetDetection* EnemyStateBehaviour::detection() const { return detection_.Get(); }
EnemyAimingController* EnemyStateBehaviour::aiming() const { return aiming_.Get(); }
EnemyStateController* EnemyStateBehaviour::moods() const { return moods_.Get(); }

engine::Transform* EnemyStateBehaviour::body() const
{
    EnemyWeaponController* found = controller();
    return found ? &found->transform() : nullptr;
}

engine::GameObject* EnemyStateBehaviour::player() const
{
    const EnemyTargetDetection* sight = detection();
    return sight ? sight->player() : nullptr;
}

engine::Vector3 EnemyStateBehaviour::Eye() const
{
    const EnemyWeaponController* weapon = controller();
    const engine::GameObject* origin = weapon ? weapon->weaponOrigin.Get() : nullptr;
    if (origin)
        return origin->transform().position();
    const engine::Transform* enemy = body();
    // Before the parts are found there is no body either, and the world origin comes back.
    return enemy ? enemy->position() : engine::Vector3::zero();
}

bool EnemyStateBehaviour::OnNavMesh() const
{
    const engine::NavMeshAgent* walker = agent();
    return walker && walker->isOnNavMesh();
}

float EnemyStateBehaviour::DeltaTime() const { return engine::World::Current().time.deltaTime; }

float EnemyStateBehaviour::RandomRange(float min, float max) const { return engine::World::Current().random.Range(min, max); }

void EnemyStateBehaviour::DetectPlayer()
{
    EnemyTargetDetection* sight = detection();
    if (!sight)
        return;
    // The search writes isDetecting through its reference, so the test below must come after it.
    engine::GameObject* seen = sight->FindVisibleTarget(isDetecting);
    if (isDetecting)
        playerPos = seen;
}

void EnemyStateBehaviour::WalkTo(const engine::Vector3& point)
{
    engine::NavMeshAgent* walker = agent();
    if (!walker || !walker->isOnNavMesh())
        return;
    const engine::Vector3 heading = walker->destination();
    const float dx = point.x - heading.x;
    const float dz = point.z - heading.z;
    // A path still being computed counts as planned, so calling this every frame does not request
    // it again. Height is ignored: a target moved 0.2 m in x and 0.1 m in z gives 0.05, under
    // 0.0625, and the path is kept.
    const bool planned = walker->hasPath() || walker->pathPending();
    if (planned && dx * dx + dz * dz < kReplanDistance * kReplanDistance)
        return;
    walker->SetDestination(point);
}

void EnemyStateBehaviour::Halt()
{
    engine::NavMeshAgent* walker = agent();
    if (!walker)
        return;
    if (walker->isOnNavMesh())
        walker->ResetPath();
    // Set even off the mesh, where no path is reset. WalkTo does not write it back to false.
    walker->isStopped = true;
}

void EnemyStateBehaviour::SetStartShooting(bool value) const
{
    if (EnemyWeaponController* weapon = controller())
        weapon->SetStartShooting(value);
}

} // namespace slowfire
