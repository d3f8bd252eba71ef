/*
 * Each call to ActivateEffect may add one piercing bullet beside the normal shot. The perk, the
 * random draw, the gun's stats and the availability of a bullet are checked in turn, and the first
 * failure ends the call without effect.
 */
#include "progression/PiercingShotPerkHandler.h"

#include "core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "progression/WorldItemSpawn.h"
#include "records/PlayerPerks.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponLevelStats.h"

namespace slowfire {

void PiercingShotPerkHandler::ActivateEffect()
{
    if (!playerPerks || !playerPerks->IsPerkUnlocked(PlayerPerks::PerkType::PiercingShot))
        return;
    if (world().random.value() > chance)
        return;
    const WeaponLevelStats* stats = weapon ? weapon->GetWeaponStats() : nullptr;
    // Without a spawn point the bullet starts from this object.
    const engine::GameObject& origin = spawnPoint ? *spawnPoint : gameObject();
    if (!stats)
        return;
    engine::GameObject* bullet = TakeWorldItem(WorldItem::PiercingProjectile, origin);
    if (!bullet)
        return;
    if (Projectile* projectile = bullet->GetComponent<Projectile>()) {
        // A level damage of 10 becomes 15.
        projectile->damage =
            static_cast<float>(engine::Mathf::RoundToInt(static_cast<float>(stats->damage) * kDamageFactor));
        projectile->speed = stats->bulletVelocity;
    }
    // Activated after damage and speed are written, so the bullet starts with this shot's values.
    bullet->SetActive(true);
}

} // namespace slowfire
