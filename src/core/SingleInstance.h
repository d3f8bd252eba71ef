#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldReset.h"

namespace slowfire {

// Marks the scene object of a duplicate single instance for destruction.
void DestroyDuplicateInstance(engine::Component& duplicate);

// Base of the single-instance managers whose first copy keeps the role: the first one woken
// records itself, a later copy destroys its own scene object (as when the game scene is
// loaded again). The record reads empty once that component is destroyed or the world ends.
// 'Base' is the component class it stands on (a bar that is also the single one of its kind).
template <class T, class Base = engine::Component>
class SingleInstance : public Base {
public:
    static T* Instance() { return instance->Get(); }

    void Awake() override { ClaimInstance(); }

protected:
    // Derived classes that wake with more work call this first and stop on false: this copy
    // is a duplicate and its object is on its way out.
    bool ClaimInstance()
    {
        T* recorded = instance->Get();
        if (recorded && recorded != this) {
            DestroyDuplicateInstance(static_cast<engine::Component&>(*this));
            return false;
        }
        *instance = static_cast<T*>(this);
        return true;
    }

private:
    static inline engine::WorldStatic<engine::Handle<T>> instance;
};

} // namespace slowfire
