/*
 * Moves progress between the running game and the save record. The completed-level methods ask the
 * catalogue for a level's difficulty and work on the matching list inside the record, so
 * Ready(true) has to pass first; the run-position methods need only the record. Just
 * SaveProgression asks for a file write, while the other changes wait in memory for a later save.
 */
#include "persistence/SavePlayerLevelProgression.h"

#include "persistence/LevelCatalogue.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace slowfire {

namespace {
const char* const kNoSave = "SavePlayerLevelProgression: no save record set";
const char* const kNoCatalogue = "SavePlayerLevelProgression: no level selector set";
const char* const kNoDifficulty = "No current difficulty global varable set !";
} // namespace

bool SavePlayerLevelProgression::Ready(bool withCatalogue) const
{
    if (playerSave && (levelSelector || !withCatalogue))
        return true;
    engine::Debug::LogError(playerSave ? kNoCatalogue : kNoSave);
    return false;
}

// 'difficulty' is set even when the result is null, which SaveCompletedLevelIndex uses for boss
// levels. The pointer leads into the record itself, so a change through it changes what is saved
// next.
std::vector<int>* SavePlayerLevelProgression::CompletedListOf(int levelIndex, int& difficulty)
{
    difficulty = levelSelector->GetDifficultyFromBuildIndex(levelIndex);
    switch (difficulty) {
    case LevelCatalogue::kEasy: return &playerSave->easyLevelCompletedList;
    case LevelCatalogue::kMedium: return &playerSave->mediumLevelCompletedList;
    case LevelCatalogue::kHard: return &playerSave->hardLevelCompletedList;
    default: return nullptr;
    }
}

void SavePlayerLevelProgression::SaveProgression(int levelIndex, int difficulty, int levelCountDifficulty)
{
    if (!Ready(false))
        return;
    playerSave->levelIndex = levelIndex;
    playerSave->difficultyIndex = currentDifficultyIndex = difficulty;
    playerSave->levelCountInDifficulty = levelCountDifficulty;
    playerSave->Save();
}

void SavePlayerLevelProgression::SaveCompletedLevelIndex(int levelIndex)
{
    if (!Ready(true))
        return;
    int difficulty = 0;
    if (std::vector<int>* completed = CompletedListOf(levelIndex, difficulty)) {
        // With 3 levels and a full list {4, 5, 6}, completing 5 leaves {5}. The levels > 0 test
        // keeps a count of 0 from clearing the list each time.
        const int levels = levelSelector->LevelCountOf(difficulty);
        // Every level of the difficulty done: its round starts over.
        if (levels > 0 && static_cast<int>(completed->size()) >= levels)
            completed->clear();
        // Duplicates are kept out so that the size compared above counts different levels.
        if (std::find(completed->begin(), completed->end(), levelIndex) == completed->end())
            completed->push_back(levelIndex);
    }
    // Boss levels pass here though they have no list. The list is updated first because the
    // catalogue rebuilds its draw from the record.
    if (difficulty >= LevelCatalogue::kEasy && difficulty <= LevelCatalogue::kBoss)
        levelSelector->UpdateTakeListFromSave(levelIndex);
}

void SavePlayerLevelProgression::SaveLevelCountScore(int levelCompletedCount)
{
    if (Ready(false))
        playerSave->levelCompletedInSession = levelCompletedCount;
}

// Without a record the three arguments keep the caller's values.
void SavePlayerLevelProgression::LoadProgression(int& difficulty, int& levelCountInDifficulty, int& levelIndex) const
{
    if (!Ready(false))
        return;
    difficulty = playerSave->difficultyIndex;
    levelCountInDifficulty = playerSave->levelCountInDifficulty;
    levelIndex = playerSave->levelIndex;
}

bool SavePlayerLevelProgression::CheckIfCompleted(int levelIndex)
{
    if (!Ready(true))
        return false;
    int difficulty = 0;
    const std::vector<int>* completed = CompletedListOf(levelIndex, difficulty);
    if (!completed) {
        engine::Debug::LogError(kNoDifficulty);
        return false;
    }
    return std::find(completed->begin(), completed->end(), levelIndex) != completed->end();
}

// The level only picks the difficulty; that difficulty's whole list is emptied.
void SavePlayerLevelProgression::ResetCompletedLevelList(int levelIndex)
{
    int difficulty = 0;
    if (!Ready(true))
        return;
    if (std::vector<int>* completed = CompletedListOf(levelIndex, difficulty))
        completed->clear();
}

} // namespace slowfire
