#include "world/Destructible.h"

#include "platform/core/World.h"

namespace slowfire {

void Destructible::DestroyObject(const engine::Vector3&, float)
{
    isDestroyed = true;
    if (engine::GameObject* intact = initialObject.Get())
        world().Destroy(intact);
}

} // namespace slowfire
