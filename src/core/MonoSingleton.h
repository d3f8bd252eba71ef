#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"
#include "platform/core/WorldReset.h"

namespace slowfire {

// Base of single-instance components that are found or created on first use. A recorded
// instance that has been destroyed counts as none: the next call finds or creates again.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance()
    {
        if (T* recorded = instance->Get())
            return recorded;
        engine::World& world = engine::World::Current();
        T* found = world.FindObjectOfType<T>();
        if (!found)
            found = world.CreateGameObject(engine::TypeName<T>())->template AddComponent<T>();
        *instance = found;
        return found;
    }

protected:
    static inline engine::WorldStatic<engine::Handle<T>> instance;
};

} // namespace slowfire
