/*
 * Goes from the current world to its Storage system and on to the folder.
 */
#include "platform/storage/Storage.h"

#include "platform/core/World.h"

namespace engine {

DataFolder* Storage::CurrentFolder()
{
    World* world = World::TryCurrent();
    Storage* storage = world ? world->GetSystem<Storage>() : nullptr;
    return storage ? &storage->folder() : nullptr;
}

} // namespace engine
