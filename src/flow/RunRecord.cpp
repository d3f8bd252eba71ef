/*
 * Copies the run's fields out of the save and back into it. GameManager takes the record before it
 * raises the game-over events, so whatever their listeners reset, a revive can still restore.
 */
#include "flow/RunRecord.h"

#include "persistence/SaveTemplate.h"

namespace slowfire {

RunRecord RunRecord::Of(const SaveTemplate& save)
{
    // The values are matched by position, so they must keep the order of RunRecord's declarations;
    // two swapped int fields would still compile.
    return {save.easyLevelCompleted,     save.mediumLevelCompleted,   save.hardLevelCompleted,
            save.bossLevelCompleted,     save.weaponUnlockProgression, save.playerLoadout,
            save.savedPerks,             save.levelIndex,             save.difficultyIndex,
            save.levelCountInDifficulty, save.levelCompletedInSession, save.savedHealth,
            save.savedTotalAmmo,         save.perkUnlockCount};
}

// Changes only the save object in memory; ContinueGame calls Save() afterwards. A field added to
// the record needs a line here and in Of().
void RunRecord::WriteInto(SaveTemplate& save) const
{
    save.easyLevelCompleted = easyLevelCompleted;
    save.mediumLevelCompleted = mediumLevelCompleted;
    save.hardLevelCompleted = hardLevelCompleted;
    save.bossLevelCompleted = bossLevelCompleted;
    save.weaponUnlockProgression = weaponUnlockProgression;
    save.playerLoadout = playerLoadout;
    save.savedPerks = savedPerks;
    save.levelIndex = levelIndex;
    save.difficultyIndex = difficultyIndex;
    save.levelCountInDifficulty = levelCountInDifficulty;
    save.levelCompletedInSession = levelCompletedInSession;
    save.savedHealth = savedHealth;
    save.savedTotalAmmo = savedTotalAmmo;
    save.perkUnlockCount = perkUnlockCount;
}

} // namespace slowfire
