/*
 * Holds a pre-placed enemy ready and releases it after a random delay. Awake hides the effects and
 * prepares the enemy; SpawnEnemy draws the delay, starts ReleaseEnemy and moves the enemy to the
 * spawner's own parent. When the wait ends, ReleaseEnemy sets the enemy up through WakeEnemy,
 * activates it and schedules the spawner's destruction. The transform SpawnEnemy returns can
 * therefore belong to an enemy that is still waiting.
 */
#include "levels/EnemySpawner.h"

#include "enemies/EnemyHealth.h"
#include "enemies/EnemyStateController.h"
#include "enemies/PatrolPath.h"
#include "enemies/WaypointContainer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"

namespace slowfire {

namespace {

constexpr float kSpawnerLifetime = 5.0f; // scaled seconds after the release

void Show(const engine::Handle<engine::GameObject>& effect, bool shown)
{
    if (engine::GameObject* object = effect.Get())
        object->SetActive(shown);
}

} // namespace

// The enemy waits inactive for its wave; it is woken with the level (its gun's pool filled,
// its animator and tree built), so its release in the fight allocates next to nothing.
void EnemySpawner::Awake()
{
    Show(beginSpawnParticle, false);
    Show(spawnParticle, false);
    if (engine::GameObject* enemy = enemyToSpawn.Get())
        world().Prepare(*enemy);
}

engine::Transform* EnemySpawner::SpawnEnemy()
{
    engine::GameObject* enemy = enemyToSpawn.Get();
    if (!enemy) {
        engine::Debug::LogWarning("EnemySpawner '" + gameObject().name() + "': no enemy to spawn");
        return nullptr;
    }
    // Drawn before the coroutine starts, which reads it for its wait: with limits of 1 and 3 the
    // enemy wakes 1 to 3 scaled seconds later.
    spawnTime = world().random.Range(minSpawnTime, maxSpawnTime);
    Show(beginSpawnParticle, true);
    StartCoroutine(ReleaseEnemy());
    enemy->transform().SetParent(transform().parent());
    return &enemy->transform();
}

engine::Coroutine EnemySpawner::ReleaseEnemy()
{
    co_await engine::WaitForSeconds{spawnTime};
    // Looked up again because the enemy may have been destroyed during the wait.
    engine::GameObject* enemy = enemyToSpawn.Get();
    if (!enemy)
        co_return;
    // Done while the enemy is still inactive, so its route and death event are in place before
    // SetActive lets it run.
    WakeEnemy(*enemy);
    Show(beginSpawnParticle, false);
    enemy->SetActive(true);
    Show(spawnParticle, true);
    world().Destroy(&gameObject(), kSpawnerLifetime);
}

void EnemySpawner::WakeEnemy(engine::GameObject& enemy)
{
    if (auto* agent = enemy.GetComponent<engine::NavMeshAgent>())
        agent->SetEnabled(true);
    auto* controller = enemy.GetComponent<EnemyStateController>();
    if (controller)
        controller->SetEnabled(true);
    // Assigned even when null, so it replaces any event the enemy carried; the route below is
    // replaced only when this spawner has one.
    if (auto* health = enemy.GetComponent<EnemyHealth>())
        health->triggerWave = triggerWave;
    PatrolPath* path = patrolPath.Get();
    if (!path)
        return;
    if (controller) {
        controller->patrolPath = path;
        controller->inverseOrder = inverseOrder;
    }
    if (auto* waypoints = enemy.GetComponent<WaypointContainer>())
        waypoints->SetPatrolPath(path);
}

} // namespace slowfire
