/*
 * Destroys the whole game object of the duplicate, not just the component.
 */
#include "core/SingleInstance.h"

#include "platform/core/World.h"

namespace slowfire {

void DestroyDuplicateInstance(engine::Component& duplicate)
{
    duplicate.world().Destroy(&duplicate.gameObject());
}

} // namespace slowfire
