#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// The level list as the completed-level bookkeeping asks it; the level selector implements it.
class LevelCatalogue : public engine::Component {
public:
    // Difficulties of the catalogue; any other answer means a level it does not list.
    static constexpr int kEasy = 0;
    static constexpr int kMedium = 1;
    static constexpr int kHard = 2;
    static constexpr int kBoss = 3;

    // The difficulty of the level with this build index.
    virtual int GetDifficultyFromBuildIndex(int buildIndex) = 0;
    // How many levels of a difficulty the catalogue lists.
    virtual int LevelCountOf(int difficulty) const = 0;
    // A level was recorded as completed: the draw of its difficulty is rebuilt from the save.
    virtual void UpdateTakeListFromSave(int buildIndex) = 0;
};

} // namespace slowfire
