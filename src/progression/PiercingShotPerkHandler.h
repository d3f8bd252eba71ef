#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

namespace slowfire {

class PlayerPerks;
class Weapon;

// With the piercing-shot perk, a shot may add a piercing bullet of 1.5 times the damage of
// the gun's level at that moment (loot, boxes and stands change the level after creation).
class PiercingShotPerkHandler : public engine::Component {
public:
    static constexpr float kDamageFactor = 1.5f;

    engine::Handle<Weapon> weapon;
    PlayerPerks* playerPerks = nullptr;
    float chance = 0.25f;
    engine::Handle<engine::GameObject> spawnPoint;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weapon", weapon);
        v.Field("playerPerks", playerPerks);
        v.Field("chance", chance);
        v.Field("spawnPoint", spawnPoint);
    }

    // Wired to the gun's shot.
    void ActivateEffect();
};

} // namespace slowfire
