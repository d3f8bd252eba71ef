#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class LootDrop;
class PlayerPerks;

// With the health-box perk, a killed enemy drops its health loot.
class HealthDropPerkHandler : public engine::Component {
public:
    engine::Handle<LootDrop> lootDrop;
    PlayerPerks* playerPerks = nullptr;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("lootDrop", lootDrop);
        v.Field("playerPerks", playerPerks);
    }

    // Wired to the enemy's death.
    void ActivateEffect();
};

} // namespace slowfire
