#pragma once
#include "platform/core/Event.h"

namespace slowfire {

// An enemy gun's trigger as the behaviours and the attack coordination pull it: the gun fires
// at its own rate while startShooting holds and raises OnShoot after every shot. The enemy
// guns inherit it beside Weapon; the enemy's EnemyWeaponController finds it on its weapon.
class EnemyTrigger {
public:
    bool startShooting = false;
    engine::Event<> OnShoot;

protected:
    EnemyTrigger() = default;
    ~EnemyTrigger() = default;
};

} // namespace slowfire
