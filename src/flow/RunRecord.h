#pragma once
#include <vector>

namespace slowfire {

class SaveTemplate;

// The run as the save record holds it: the fields a game over sets back to their defaults.
// Kept at a death, so that a revive can write the run back.
struct RunRecord {
    int easyLevelCompleted = 0;
    int mediumLevelCompleted = 0;
    int hardLevelCompleted = 0;
    int bossLevelCompleted = 0;
    int weaponUnlockProgression = -1;
    std::vector<int> playerLoadout;
    std::vector<int> savedPerks;
    int levelIndex = 0;
    int difficultyIndex = 0;
    int levelCountInDifficulty = -1;
    int levelCompletedInSession = -1;
    float savedHealth = 0.0f;
    float savedTotalAmmo = -1.0f;
    int perkUnlockCount = 0;

    static RunRecord Of(const SaveTemplate& save);
    void WriteInto(SaveTemplate& save) const;
};

} // namespace slowfire
