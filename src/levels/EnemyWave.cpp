/*
 * Starts a group of spawners, remembers the enemies they return and destroys the wave object once
 * those are down. StartWave fills released_ and then starts DestroyOnceDown, which waits on
 * AllReleasedAndDead before it waits out destroyDelay. The code here adds to enemyCount but does
 * not subtract from it.
 */
#include "levels/EnemyWave.h"

#include "core/IntVariable.h"
#include "levels/EnemySpawner.h"
#include "platform/core/World.h"
#include "platform/data/FieldCheck.h"
#include "world/HealthObject.h"

namespace slowfire {

namespace {

// Gone, or its health says so. One without health cannot die: it is down once it woke.
bool IsDown(const engine::Handle<engine::GameObject>& enemy)
{
    const engine::GameObject* object = enemy.Get();
    if (!object)
        return true;
    const HealthObject* health = object->GetComponent<HealthObject>();
    return health ? health->isDead : object->activeSelf();
}

} // namespace

void EnemyWave::CheckFields(engine::FieldCheck& check) const
{
    if (enemySpawners.empty())
        check.Fail("enemySpawners", "a wave needs at least one spawner");
}

void EnemyWave::Awake() { released_.reserve(enemySpawners.size()); }

void EnemyWave::StartWave()
{
    for (const engine::Handle<EnemySpawner>& handle : enemySpawners) {
        EnemySpawner* spawner = handle.Get();
        engine::Transform* enemy = spawner ? spawner->SpawnEnemy() : nullptr;
        if (!enemy)
            continue;
        // SpawnEnemy has put the enemy under the spawner's parent. If that is the wave itself, the
        // enemy would be destroyed along with it, hence this second move.
        enemy->SetParent(transform().parent());
        released_.push_back(&enemy->gameObject());
        // Counted when the spawn is requested, so enemies still waiting to wake are already in the
        // number.
        if (enemyCount)
            enemyCount->RuntimeValue += 1;
    }
    StartCoroutine(DestroyOnceDown());
}

engine::Coroutine EnemyWave::DestroyOnceDown()
{
    co_await engine::WaitUntil{[this] { return AllReleasedAndDead(); }};
    co_await engine::WaitForSeconds{destroyDelay};
    world().Destroy(&gameObject());
}

bool EnemyWave::AllReleasedAndDead() const
{
    for (const engine::Handle<engine::GameObject>& enemy : released_)
        if (!IsDown(enemy))
            return false;
    // With nothing released the loop has no one to find standing, and the wave goes after
    // destroyDelay alone.
    return true;
}

} // namespace slowfire
