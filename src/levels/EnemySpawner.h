#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
class Transform;
}

namespace slowfire {

class GameEvent;
class PatrolPath;

// Releases one pre-placed, inactive enemy: the begin effect shows, and after a random delay
// (scaled time) the enemy wakes with this spawner's route and death event, the spawn effect
// shows and the spawner goes.
class EnemySpawner : public engine::Component {
public:
    engine::Handle<engine::GameObject> enemyToSpawn;
    float maxSpawnTime = 0.0f; // scaled seconds
    float minSpawnTime = 0.0f;
    engine::Handle<engine::GameObject> beginSpawnParticle; // shown while the enemy is pending
    engine::Handle<engine::GameObject> spawnParticle;      // shown as it wakes
    engine::Handle<PatrolPath> patrolPath;                 // optional
    GameEvent* triggerWave = nullptr;                      // optional: raised when the enemy dies
    bool inverseOrder = false;                             // walk the route backwards

    float spawnTime = 0.0f; // the delay drawn for the spawn under way

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("enemyToSpawn", enemyToSpawn);
        v.Field("maxSpawnTime", maxSpawnTime, {0.0f, 600.0f});
        v.Field("minSpawnTime", minSpawnTime, {0.0f, 600.0f});
        v.Field("beginSpawnParticle", beginSpawnParticle);
        v.Field("spawnParticle", spawnParticle);
        v.Field("patrolPath", patrolPath);
        v.Field("triggerWave", triggerWave);
        v.Field("inverseOrder", inverseOrder);
    }

    // Hidden when created rather than on the first frame: a wave may fire this spawner on the
    // level's first frame, before this spawner's own.
    void Awake() override;

    // Starts the delayed release and takes the enemy out from under this spawner, which will
    // go; the enemy's transform, or null (logged) when there is none.
    engine::Transform* SpawnEnemy();

private:
    engine::Coroutine ReleaseEnemy();
    void WakeEnemy(engine::GameObject& enemy);
};

} // namespace slowfire
