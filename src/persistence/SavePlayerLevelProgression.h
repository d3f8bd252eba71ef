#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace slowfire {

class LevelCatalogue;
class SaveTemplate;

// Writes the run's position and the completed levels into the save record, per difficulty:
// easy, medium and hard keep lists of completed build indices, boss levels never count as
// completed. A list that already holds every level of its difficulty starts over.
class SavePlayerLevelProgression : public engine::Component {
public:
    SaveTemplate* playerSave = nullptr;
    engine::Handle<LevelCatalogue> levelSelector;
    int currentDifficultyIndex = 0; // last difficulty saved

    // The run continues with this level: stored and saved.
    void SaveProgression(int levelIndex, int difficulty, int levelCountDifficulty);
    // A level was completed; no file write.
    void SaveCompletedLevelIndex(int levelIndex);
    // Levels completed in the run; no file write.
    void SaveLevelCountScore(int levelCompletedCount);
    void LoadProgression(int& difficulty, int& levelCountInDifficulty, int& levelIndex) const;
    bool CheckIfCompleted(int levelIndex);
    void ResetCompletedLevelList(int levelIndex);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerSave", playerSave);
        v.Field("levelSelector", levelSelector);
    }

private:
    // Logs what is missing; 'withCatalogue' for the completed lists.
    bool Ready(bool withCatalogue) const;
    // The completed list of the level's difficulty, or null (boss, unknown, no catalogue).
    std::vector<int>* CompletedListOf(int levelIndex, int& difficulty);
};

} // namespace slowfire
