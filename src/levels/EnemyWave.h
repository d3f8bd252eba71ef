#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class FieldCheck;
class GameObject;
}

namespace slowfire {

class EnemySpawner;
class IntVariable;

// A group of spawners fired together. Each enemy it releases adds one to the level's living
// count. The wave object goes once every enemy it released has woken and died, and
// destroyDelay (scaled seconds) more: a late spawn never outlives its wave.
class EnemyWave : public engine::Component {
public:
    IntVariable* enemyCount = nullptr; // optional: the level's living enemies
    float destroyDelay = 10.0f;        // scaled seconds
    std::vector<engine::Handle<EnemySpawner>> enemySpawners;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("enemyCount", enemyCount);
        v.Field("destroyDelay", destroyDelay, {0.0f, 600.0f});
        v.Field("enemySpawners", enemySpawners);
    }
    // A wave with no spawner would never be cleared.
    void CheckFields(engine::FieldCheck& check) const;

    void Awake() override;

    // Fires every spawner in list order; the enemies move under the wave's parent.
    void StartWave();

private:
    engine::Coroutine DestroyOnceDown();
    bool AllReleasedAndDead() const;

    std::vector<engine::Handle<engine::GameObject>> released_;
};

} // namespace slowfire
