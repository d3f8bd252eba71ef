/*
 * Fetches the world's Settings system and returns a pointer to the store inside it.
 */
#include "platform/storage/Settings.h"

#include "platform/core/World.h"

namespace engine {

SettingsStore* Settings::Find(const World& world)
{
    Settings* settings = world.GetSystem<Settings>();
    return settings ? &settings->store() : nullptr;
}

} // namespace engine
