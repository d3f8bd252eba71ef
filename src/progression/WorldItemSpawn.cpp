/*
 * Fetches a pooled world item and gives it a spawn point's position and rotation, leaving
 * activation to the caller.
 */
#include "progression/WorldItemSpawn.h"

#include "core/GameController.h"
#include "core/ObjectPooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <string>

namespace slowfire {

engine::GameObject* TakeWorldItem(int index, const engine::GameObject& spawnPoint)
{
    GameController* game = GameController::Current();
    ObjectPooler* pool = game ? game->WorldItemPool() : nullptr;
    // A missing controller, a missing pool and a pool with nothing to give all end as null here,
    // so one check covers them.
    engine::GameObject* item = pool ? pool->GetPooledObject(index) : nullptr;
    if (!item) {
        engine::Debug::LogWarning("No free world item " + std::to_string(index));
        return nullptr;
    }
    item->transform().SetPositionAndRotation(spawnPoint.transform().position(), spawnPoint.transform().rotation());
    return item;
}

} // namespace slowfire
