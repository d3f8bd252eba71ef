/*
 * Copies the live health and ammunition into the save record when a level is unloaded, then saves.
 * All three pointers must be set; otherwise an error is logged and neither value changes.
 */
#include "persistence/SavePlayerStats.h"

#include "core/FloatVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/Log.h"
#include "signals/GameManagerSignals.h"

namespace slowfire {

void SavePlayerStats::Start()
{
    subs_.Add(GameManagerSignals::onLevelUnLoaded, this, &SavePlayerStats::SavePlayerStatsOnDisk);
}

void SavePlayerStats::SavePlayerStatsOnDisk()
{
    if (!playerSave || !playerHealth || !playerAmmoLeft) {
        engine::Debug::LogError("SavePlayerStats: no save record, health or ammunition set");
        return;
    }
    playerSave->savedHealth = playerHealth->RuntimeValue;
    playerSave->savedTotalAmmo = playerAmmoLeft->RuntimeValue;
    playerSave->Save();
}

} // namespace slowfire
