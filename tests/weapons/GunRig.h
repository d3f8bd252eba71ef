#pragma once
#include "core/ObjectPooler.h"
#include "platform/core/Template.h"
#include "records/PlayerPerks.h"
#include "weapons/WeaponLevelStats.h"
#include "weapons/WeaponType.h"

#include <functional>

namespace engine {
class GameObject;
class World;
}

namespace slowfire {
class AmmoManager;
class Weapon;
class WeaponManager;
}

namespace testing_support {

// The player's side of a fight in code: the weapon holder, the ammunition reserve and guns
// whose pools hold real bullets.
class GunRig {
public:
    explicit GunRig(engine::World& world, float reserve = 10000.0f);

    // A held gun of one level under the holder, with its own pool of 'bullets' bullets.
    // 'configure' runs before the gun wakes, for fields read when it is enabled.
    slowfire::Weapon* AddGun(slowfire::WeaponType type, const std::function<void(slowfire::Weapon&)>& configure = {},
                             int bullets = 64);

    engine::World& world;
    slowfire::WeaponLevelStats level;
    slowfire::PlayerPerks perks;
    engine::Template bulletTemplate;
    slowfire::WeaponManager* holder = nullptr;
    slowfire::AmmoManager* ammo = nullptr;
};

} // namespace testing_support
