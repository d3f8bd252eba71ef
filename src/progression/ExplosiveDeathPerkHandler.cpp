/*
 * Rolls for an explosion when the perk is unlocked, and places a world item as the blast.
 */
#include "progression/ExplosiveDeathPerkHandler.h"

#include "core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progression/WorldItemSpawn.h"
#include "records/PlayerPerks.h"
#include "weapons/Projectile.h"

namespace slowfire {

void ExplosiveDeathPerkHandler::ActivateEffect()
{
    if (!playerPerks || !playerPerks->IsPerkUnlocked(PlayerPerks::PerkType::ExplosiveDeath))
        return;
    // At 0.25 a draw of 0.2 explodes and 0.25 does not; a chance of 0 lets nothing through.
    if (world().random.value() >= chanceToExplode)
        return;
    // Without a spawn point the blast starts at this object.
    engine::GameObject* blast = TakeWorldItem(WorldItem::ExplosiveProjectile, spawnPoint ? *spawnPoint : gameObject());
    if (!blast)
        return;
    // The speed is set before activation, so the projectile already has it when it becomes active.
    if (Projectile* projectile = blast->GetComponent<Projectile>())
        projectile->speed = 1.0f;
    blast->SetActive(true);
}

} // namespace slowfire
