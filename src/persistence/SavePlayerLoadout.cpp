/*
 * Mirrors the carried guns into the save record on a pickup and empties that copy at game over.
 * Both handlers change memory only.
 */
#include "persistence/SavePlayerLoadout.h"

#include "persistence/SaveTemplate.h"
#include "platform/core/Log.h"
#include "records/PlayerLoadout.h"
#include "signals/GameManagerSignals.h"
#include "signals/WeaponManagerSignals.h"

namespace slowfire {

void SavePlayerLoadout::Start()
{
    subs_.Add(WeaponManagerSignals::OnPickupWeapon, this, &SavePlayerLoadout::SaveLoadout);
    subs_.Add(GameManagerSignals::onGameOver, this, &SavePlayerLoadout::ResetLoadout);
}

void SavePlayerLoadout::SaveLoadout()
{
    if (!playerSave || !loadoutToSave) {
        engine::Debug::LogError("SavePlayerLoadout: no save record or loadout set");
        return;
    }
    playerSave->playerLoadout.clear();
    const std::vector<LoadoutSlot>& slots = loadoutToSave->Loadout();
    // Starts at 1 to skip the starting gun: slots with ids 2, 5, 5 are stored as 5, 5, and an
    // empty loadout stores nothing.
    for (size_t i = 1; i < slots.size(); ++i)
        playerSave->playerLoadout.push_back(slots[i].weaponID);
}

void SavePlayerLoadout::ResetLoadout()
{
    if (playerSave)
        playerSave->playerLoadout.clear();
}

} // namespace slowfire
