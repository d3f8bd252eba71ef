/*
 * Launches up to numberPellets pellets as one shot, scaling each before activating it, and plays
 * the shot's effects once.
 */
#include "enemies/EnemyShotgun.h"

#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

namespace slowfire {

void EnemyShotgun::Shoot()
{
    int launched = 0;
    for (int i = 0; i < numberPellets; ++i) {
        engine::GameObject* pellet = LaunchProjectile(maxSpreadAngle, maxSpreadAngle);
        if (!pellet)
            break;
        pellet->transform().SetLocalScale(engine::Vector3::one() * projectileSize);
        pellet->SetActive(true);
        ++launched;
    }
    // A partly launched fan still counts as a shot.
    if (launched == 0)
        return;
    DefaultShooting();
    PlayMuzzleFlash();
}

} // namespace slowfire
