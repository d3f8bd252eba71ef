/*
 * Rolls a loot table and sets out the results as pooled pickups. DropLoot gets the roll in taken_,
 * then Place positions and activates each pickup the pool hands out.
 */
#include "progression/LootDrop.h"

#include "core/GameController.h"
#include "core/ObjectPooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"

#include <cmath>

namespace slowfire {

void LootDrop::Awake()
{
    // Room for one result per table entry, to spare the first drop from growing the list.
    if (sentinelLootTable)
        taken_.reserve(sentinelLootTable->loots.size());
}

// A spent pool entry skips its pickup.
void LootDrop::DropLoot()
{
    GameController* game = GameController::Current();
    ObjectPooler* pool = game ? game->CollectibleItemPool() : nullptr;
    if (!pool || !sentinelLootTable) {
        engine::Debug::LogWarning("LootDrop: no collectible pool or loot table");
        return;
    }
    sentinelLootTable->GetLoot(world().random, taken_);
    // A Quantity of 3 asks the pool three times, so one null result costs a single pickup.
    for (const Loot& loot : taken_)
        for (int i = 0; i < loot.Quantity; ++i)
            if (engine::GameObject* pickup = pool->GetPooledObject(loot.itemIndex))
                Place(*pickup);
}

void LootDrop::Place(engine::GameObject& pickup)
{
    engine::Random& random = world().random;
    // The flat point's y becomes the z offset: (-0.5, 0.2) at radius 2 gives x -1 and z 0.4, and
    // OnlyForward turns that x into 1.
    const engine::Vector2 spot = random.insideUnitCircle() * radius;
    const float x = OnlyForward ? std::abs(spot.x) : spot.x;
    const engine::Vector3 up = transform().up();
    pickup.transform().SetPosition(transform().position() + engine::Vector3{x, 0.0f, spot.y});
    // The random turn is the left factor, so it is applied after the object's own rotation and
    // keeps its tilt.
    pickup.transform().SetRotation(engine::Quaternion::AngleAxis(random.Range(0.0f, 360.0f), up) *
                                   transform().rotation());
    pickup.SetActive(true);
}

} // namespace slowfire
