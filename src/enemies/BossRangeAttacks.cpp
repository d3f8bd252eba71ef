/*
 * Plays the charge-up effect and fires the gun as two independent steps; neither checks that the
 * other took place.
 */
#include "enemies/BossRangeAttacks.h"

#include "enemies/EnemyWeapon.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleEffect.h"

namespace slowfire {

void BossRangeAttacks::ChannelAttack()
{
    if (engine::ParticleEffect* charge = channelParticle.Get())
        charge->Play();
}

void BossRangeAttacks::FireProjectile()
{
    // The gun is looked up afresh for each shot; without a controller, gun or EnemyWeapon nothing
    // is fired.
    const EnemyWeaponController* controller = weaponController.Get();
    engine::GameObject* gun = controller ? controller->weapon.Get() : nullptr;
    if (EnemyWeapon* weapon = gun ? gun->GetComponent<EnemyWeapon>() : nullptr)
        weapon->ShootOnce();
}

} // namespace slowfire
