/*
 * Fills the pools at Awake and then hands out inactive objects in rotation. GetPooledObject checks
 * the index, asks FindFree, and grows the pool through CreatePooledObject only when nothing is
 * free and the item allows it. itemsToPool, pooledObjectsList and positions run in parallel, one
 * index addressing all three, so itemsToPool must keep its size and order after Awake.
 */
#include "core/ObjectPooler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

#include <algorithm>
#include <string>

namespace slowfire {

void ObjectPooler::Awake()
{
    pooledObjectsList.clear();
    positions.clear();
    for (const ObjectPoolItem& item : itemsToPool) {
        // The list is added even if no object can be created for it, so the indices of later pools
        // do not shift.
        std::vector<engine::Handle<engine::GameObject>>& pooledObjects = pooledObjectsList.emplace_back();
        pooledObjects.reserve(static_cast<size_t>(std::max(0, item.amountToPool)));
        for (int i = 0; i < item.amountToPool; ++i)
            if (engine::GameObject* object = CreatePooledObject(item))
                pooledObjects.emplace_back(object);
        // The search begins one past this slot: a pool of three first tries 1, then 2, then 0.
        positions.push_back(0);
    }
}

engine::GameObject* ObjectPooler::CreatePooledObject(const ObjectPoolItem& item)
{
    if (!item.objectToPool) {
        engine::Debug::LogError("ObjectPooler '" + gameObject().name() + "': a pool item has no template");
        return nullptr;
    }
    // Built inactive and prepared (woken, not enabled): its subscriptions, buffers and
    // physics shapes are made now, at load, and its first use allocates no more than the next.
    engine::World& world = this->world();
    world.BeginBuild();
    engine::GameObject* object = world.Instantiate(*item.objectToPool);
    if (object) {
        object->SetActive(false);
        object->transform().SetParent(&transform(), true);
    }
    world.EndBuild();
    if (object)
        world.Prepare(*object);
    return object;
}

engine::GameObject* ObjectPooler::GetPooledObject(int index)
{
    if (index < 0 || index >= static_cast<int>(pooledObjectsList.size())) {
        engine::Debug::LogError("ObjectPooler '" + gameObject().name() + "': no pool with index " +
                                std::to_string(index));
        return nullptr;
    }
    if (engine::GameObject* free = FindFree(index))
        return free;
    const ObjectPoolItem& item = itemsToPool[static_cast<size_t>(index)];
    if (!item.shouldExpand)
        return nullptr;
    // The rotation position is left alone here. The new object is inactive, so until the caller
    // activates it a later search can hand it out again.
    engine::GameObject* object = CreatePooledObject(item);
    if (object)
        pooledObjectsList[static_cast<size_t>(index)].emplace_back(object);
    return object;
}

engine::GameObject* ObjectPooler::FindFree(int index)
{
    auto& list = pooledObjectsList[static_cast<size_t>(index)];
    int& position = positions[static_cast<size_t>(index)];
    // With an empty list the loop below does not run, so there is no modulo by zero.
    const int n = static_cast<int>(list.size());
    // Every slot, starting after the one handed out last and ending with it.
    for (int i = position + 1; i <= position + n; ++i) {
        // With position 2 and four objects, i runs from 3 to 6 and the slots tried are 3, 0, 1, 2.
        const int slot = i % n;
        engine::GameObject* object = list[static_cast<size_t>(slot)].Get();
        if (!object) {
            engine::Debug::LogWarning("ObjectPooler '" + gameObject().name() + "': pooled objects of pool " +
                                      std::to_string(index) + " were destroyed elsewhere");
            PurgeDestroyed(index);
            // The purge dropped every empty handle of this pool, so the repeated search does not
            // come back here.
            return FindFree(index);
        }
        if (!object->activeInHierarchy()) {
            position = slot;
            return object;
        }
    }
    return nullptr;
}

void ObjectPooler::PurgeDestroyed(int index)
{
    auto& list = pooledObjectsList[static_cast<size_t>(index)];
    std::erase_if(list, [](const engine::Handle<engine::GameObject>& h) { return !h; });
    int& position = positions[static_cast<size_t>(index)];
    // The list may now end before the old position: with position 5 and three objects left it
    // becomes 2.
    position = list.empty() ? 0 : std::min(position, static_cast<int>(list.size()) - 1);
}

int ObjectPooler::PoolSize(int index) const
{
    if (index < 0 || index >= static_cast<int>(pooledObjectsList.size()))
        return 0;
    // Counts objects in use as well as free ones.
    return static_cast<int>(pooledObjectsList[static_cast<size_t>(index)].size());
}

} // namespace slowfire
