#pragma once
#include "core/ObjectPoolItem.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace slowfire {

// Object pools addressed by a fixed index. Objects are created inactive at creation of the
// pooler, as its children, and prepared there (woken, not enabled); a free object is an
// inactive one. The caller activates what it
// gets and gives it back by deactivating it.
class ObjectPooler : public engine::Component {
public:
    std::vector<ObjectPoolItem> itemsToPool;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("itemsToPool", itemsToPool);
    }

    void Awake() override;

    // A free object of kind 'index', a new one if the kind may expand, or null.
    engine::GameObject* GetPooledObject(int index);

    int PoolSize(int index) const;

private:
    engine::GameObject* CreatePooledObject(const ObjectPoolItem& item);
    engine::GameObject* FindFree(int index);
    void PurgeDestroyed(int index);

    std::vector<std::vector<engine::Handle<engine::GameObject>>> pooledObjectsList;
    std::vector<int> positions; // per kind: the slot handed out last
};

} // namespace slowfire
