/*
 * Fires one spread bullet per shot, telling it who shot it before it is activated.
 */
#include "enemies/EnemyRifle.h"

#include "platform/core/GameObject.h"
#include "weapons/Projectile.h"

namespace slowfire {

void EnemyRifle::Shoot()
{
    engine::GameObject* bullet = LaunchProjectile(spreadAngleX, spreadAngleY);
    // Without a bullet there is no shot: the magazine and effects stay untouched.
    if (!bullet)
        return;
    if (Projectile* projectile = bullet->GetComponent<Projectile>())
        projectile->SetShotFrom(&gameObject());
    bullet->SetActive(true);
    bulletInMag -= 1;
    DefaultShooting();
    PlayMuzzleFlash();
}

} // namespace slowfire
