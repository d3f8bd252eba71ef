#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

namespace slowfire {

class PlayerPerks;

// With the explosive-death perk, a killed enemy may leave an explosion: one kill in four at
// the default chance.
class ExplosiveDeathPerkHandler : public engine::Component {
public:
    PlayerPerks* playerPerks = nullptr;
    float chanceToExplode = 0.25f;
    engine::Handle<engine::GameObject> spawnPoint;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerPerks", playerPerks);
        v.Field("chanceToExplode", chanceToExplode);
        v.Field("spawnPoint", spawnPoint);
    }

    // Wired to the enemy's death.
    void ActivateEffect();
};

} // namespace slowfire
