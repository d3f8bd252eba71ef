/*
 * Drops the linked loot when the HealthBox perk is unlocked; a missing link or record drops
 * nothing.
 */
#include "progression/HealthDropPerkHandler.h"

#include "progression/LootDrop.h"
#include "records/PlayerPerks.h"

namespace slowfire {

void HealthDropPerkHandler::ActivateEffect()
{
    if (playerPerks && lootDrop && playerPerks->IsPerkUnlocked(PlayerPerks::PerkType::HealthBox))
        lootDrop->DropLoot();
}

} // namespace slowfire
