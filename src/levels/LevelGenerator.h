#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "signals/LevelGeneratorSignals.h"

#include <vector>

namespace engine {
class GameObject;
class NavMeshSurface;
}

namespace slowfire {

// In every combat and tutorial level: prepares it once its parts are placed. The ground is
// squared, the navigation mesh is built from the level as it now stands, and only then may
// its enemies walk (activateEnemy). The game controller prepares a level as soon as it has
// loaded, before the player sees it; a level loaded on its own prepares itself on its first
// frame. It also holds the level's loot spots for the loot manager: objects inside its loot
// terminals, where a hidden gun waits.
class LevelGenerator : public engine::Component, public LevelGeneratorSignals {
public:
    engine::Handle<engine::NavMeshSurface> surface;
    std::vector<engine::Handle<engine::GameObject>> lootLocation;
    int lootCount = 0;
    bool waveBase = false; // the level releases its enemies in waves, which place the loot

    void Start() override;
    // Once per level; later calls change nothing.
    void GenerateLevel();
    bool generated() const { return generated_; }

    const std::vector<engine::Handle<engine::GameObject>>& LootLocation() const { return lootLocation; }
    int LootCount() const { return lootCount; }
    bool WaveBase() const { return waveBase; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("surface", surface);
        v.Field("lootLocation", lootLocation);
        v.Field("lootCount", lootCount);
        v.Field("waveBase", waveBase);
    }

private:
    bool generated_ = false;
};

} // namespace slowfire
