/*
 * Runs one sidestep on the navigation agent as a behaviour-tree task. OnStart saves the agent's
 * settings, overrides them and sets a destination; OnUpdate watches distance and time; OnEnd puts
 * the settings back. The three share isStrafing, which is true only between a start that found an
 * agent on the mesh and its end.
 */
#include "enemies/Strafe.h"

#include "enemies/EnemyWeaponController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"

namespace slowfire {

void Strafe::OnAwake()
{
    weaponController = gameObject().GetComponentInChildren<EnemyWeaponController>(true);
    engine::GameObject* walker = weaponController ? &weaponController->gameObject() : &gameObject();
    agent_ = walker->GetComponent<engine::NavMeshAgent>();
}

void Strafe::OnStart()
{
    engine::NavMeshAgent* agent = agent_.Get();
    // With isStrafing still false, OnUpdate reports failure and OnEnd leaves the agent alone.
    if (!agent || !agent->isOnNavMesh())
        return;
    isStrafing = true;
    elapsed_ = 0.0f;
    // Must be read before the overrides below, or OnEnd would restore the sidestep's own values.
    defaults_ = {agent->stoppingDistance, agent->acceleration, agent->speed, agent->updateRotation};
    agent->ResetPath();
    agent->stoppingDistance = 0.0f;
    direction = -direction;
    if (EnemyWeaponController* weapon = weaponController.Get())
        weapon->ResetShotCount();
    agent->updateRotation = false;
    agent->speed = strafeSpeed.Value();
    agent->acceleration = acceleration.Value();
    destination = SidestepTarget(*agent);
    agent->SetDestination(destination);
}

engine::Vector3 Strafe::SidestepTarget(const engine::NavMeshAgent& agent)
{
    const engine::Vector3 from = agent.transform().position();
    const engine::Vector3 side = agent.transform().right() * direction;
    const engine::Vector3 wanted = from + side * distance.Value();
    // With a distance of 3 and the mesh ending 1.2 metres out, hit.distance is 1.2 and the target
    // lies 1.2 metres to that side.
    engine::NavMeshHit hit;
    // An edge on the way: stop where the mesh ends.
    return engine::NavMesh::Raycast(from, wanted, hit) ? from + side * hit.distance : wanted;
}

engine::TaskStatus Strafe::OnUpdate()
{
    engine::NavMeshAgent* agent = agent_.Get();
    if (!isStrafing || !agent)
        return engine::TaskStatus::Failure;
    elapsed_ += time().deltaTime;
    // With the defaults, a full 3 metre sidestep succeeds once about 1 metre is covered, as 2 then
    // remain.
    if (engine::Vector3::Distance(agent->transform().position(), destination) <= minRemainingDistance) {
        agent->SetVelocity(engine::Vector3::zero());
        return engine::TaskStatus::Success;
    }
    return elapsed_ >= timeout ? engine::TaskStatus::Failure : engine::TaskStatus::Running;
}

void Strafe::OnEnd()
{
    engine::NavMeshAgent* agent = agent_.Get();
    if (!isStrafing || !agent)
        return;
    // However the sidestep ended, the next one starts from the agent's own settings.
    isStrafing = false;
    agent->stoppingDistance = defaults_.stoppingDistance;
    agent->acceleration = defaults_.acceleration;
    agent->speed = defaults_.speed;
    agent->updateRotation = defaults_.updateRotation;
    if (agent->isOnNavMesh())
        agent->ResetPath();
}

} // namespace slowfire
