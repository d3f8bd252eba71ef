#pragma once
#include "platform/core/WorldSystem.h"
#include "platform/storage/SettingsStore.h"

namespace engine {

class DataFolder;
class World;

// The world's way to the player's settings store, read from the data folder when added:
// the app adds it with the folder of --data-dir, tests with a temporary one. Steps nothing.
class Settings final : public WorldSystem {
public:
    explicit Settings(DataFolder& folder) : store_(folder) {}

    SettingsStore& store() { return store_; }
    // The world's store; null when the world has none.
    static SettingsStore* Find(const World& world);

private:
    SettingsStore store_;
};

} // namespace engine
