#pragma once
#include "levels/Level.h"
#include "persistence/LevelCatalogue.h"
#include "platform/core/Handle.h"
#include "platform/core/SpriteRef.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Color.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class FieldCheck;
class Image;
class Text;
}

namespace slowfire {

class IntVariable;
class SavePlayerLevelProgression;
class SaveTemplate;
class StringVariable;

// Decides which level comes next: the first level of a run, the three choices of the
// level-completed screen (the middle one free, the two others behind an advert), the
// tutorial level and the preview of the game-over screen. It follows a difficulty curve,
// offers no level twice in a row while its difficulty has another, draws the levels of a
// difficulty without repeat until all of them are completed, and keeps the run's progress
// in the save.
class LevelSelector : public LevelCatalogue {
public:
    static constexpr int kButtonCount = 3; // 0 left (advert), 1 middle (free), 2 right (advert)

    std::vector<int> startDifficultyCurve{0, 0, 1, 2};
    std::vector<int> loopDifficultyCurve{1, 0, 2, 1, 1, 2};
    int tutoLevelIndex = 0; // the tutorial level, one of the easy levels too
    engine::Handle<SavePlayerLevelProgression> save;
    std::vector<Level> easyLevels;
    std::vector<Level> mediumLevels;
    std::vector<Level> hardLevels;
    std::vector<Level> bossLevels;
    StringVariable* rewardText = nullptr; // reward of the level just completed
    IntVariable* easyReward = nullptr;    // per completed level of each difficulty (InitialValue)
    IntVariable* mediumReward = nullptr;
    IntVariable* hardReward = nullptr;
    IntVariable* bossReward = nullptr;
    SaveTemplate* playerSave = nullptr;
    IntVariable* easyLevelCompletedCounter = nullptr; // levels of each difficulty completed this run
    IntVariable* mediumLevelCompletedCounter = nullptr;
    IntVariable* hardLevelCompletedCounter = nullptr;
    IntVariable* bossLevelCompletedCounter = nullptr;
    // The next-level preview of the game-over screen.
    engine::Handle<engine::Image> gameOverBackground;
    engine::Handle<engine::Text> gameOverDifficulty;
    engine::Handle<engine::Text> gameOverWeapon;
    engine::Handle<engine::Text> gameOverEnemyCount;
    std::vector<engine::SpriteRef> buttonBackgrounds; // by difficulty
    std::vector<std::string> difficultyTitles;        // by difficulty
    std::vector<engine::Handle<engine::Button>> buttons;
    std::vector<engine::Color> lootColor; // by weaponAvailable
    // Per button: background, title, weapon line, enemy line.
    std::vector<engine::Handle<engine::Image>> images;
    std::vector<engine::Handle<engine::Text>> titles;
    std::vector<engine::Handle<engine::Text>> weapon;
    std::vector<engine::Handle<engine::Text>> enemies;
    IntVariable* currenLevelIndex = nullptr;       // build index of the current level
    IntVariable* currentDifficultyIndex = nullptr; // the current difficulty
    IntVariable* freeLevelIndex = nullptr;         // build index behind the free middle button

    void Start() override;
    // Reads the save's progress into the draws and the tallies and joins the run's events;
    // once, on the first frame, or earlier when the game controller needs it (the record
    // must be loaded by then).
    void Initialize();

    // The tutorial's build index; the tutorial leaves the easy take list until it is rebuilt.
    int SelectTutoLevel();
    // The first level of a run, an easy one.
    void SelectFirstLevel(int& buildIndex, int& difficulty);
    // After a completed level: counts it, steps the curve, fills the three buttons and saves.
    void CreateButtons();
    // Every next-level button stops answering (before every load).
    void DeactivateButtons();
    // Game over: the level the curve gives next is drawn and shown as the preview.
    void FillGameOverLevelStats();
    // A restart: the run's tallies and the curve start again (the save's tallies too).
    void ResetCounters();
    void ResetDifficultyCurve();
    // A saved run resumes at 'levelIndex': the curve goes on after the saved level's difficulty.
    void SelectGoodSecondLevelAfterSave(int levelIndex);

    // The difficulty of the first catalogue level with this build index; 5 (logged) for none.
    int GetDifficultyFromBuildIndex(int buildIndex) override;
    int LevelCountOf(int difficulty) const override;
    // The catalogue lists a level of this build index.
    bool Lists(int buildIndex) const;
    void UpdateTakeListFromSave(int levelIndex) override;

    const std::optional<Level>& CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(const Level& level);
    const std::optional<Level>& NextFreeLevel() const { return nextFreeLevel; }
    void SetNextFreeLevel(const Level& level);
    int CurrentDifficulty() const { return currentDifficulty; }
    void SetCurrentDifficulty(int difficulty);
    int EasyLevelCountOf() const { return LevelCountOf(0); }
    int MediumLevelCountOf() const { return LevelCountOf(1); }
    int HardLevelCountOf() const { return LevelCountOf(2); }
    int BossLevelCountOf() const { return LevelCountOf(3); }

    // Run state, readable for the screens and tests.
    int difficultyCurveIndex() const { return difficultyCurveIndex_; }
    bool hasFinishStartingLevels() const { return hasFinishStartingLevels_; }
    const std::optional<Level>& guaranteeLevel() const { return guaranteeLevel_; }
    // The level offered on a button by the last fill.
    const Level& OfferedLevel(int button) const { return offers_[static_cast<size_t>(button)].level; }
    const std::vector<Level>& TakeList(int difficulty) const { return takeLists_[static_cast<size_t>(difficulty)]; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("startDifficultyCurve", startDifficultyCurve);
        v.Field("loopDifficultyCurve", loopDifficultyCurve);
        v.Field("tutoLevelIndex", tutoLevelIndex);
        v.Field("save", save);
        v.Field("easyLevels", easyLevels);
        v.Field("mediumLevels", mediumLevels);
        v.Field("hardLevels", hardLevels);
        v.Field("bossLevels", bossLevels);
        v.Field("rewardText", rewardText);
        v.Field("easyReward", easyReward);
        v.Field("mediumReward", mediumReward);
        v.Field("hardReward", hardReward);
        v.Field("bossReward", bossReward);
        v.Field("playerSave", playerSave);
        v.Field("easyLevelCompletedCounter", easyLevelCompletedCounter);
        v.Field("mediumLevelCompletedCounter", mediumLevelCompletedCounter);
        v.Field("hardLevelCompletedCounter", hardLevelCompletedCounter);
        v.Field("bossLevelCompletedCounter", bossLevelCompletedCounter);
        v.Field("gameOverBackground", gameOverBackground);
        v.Field("gameOverDifficulty", gameOverDifficulty);
        v.Field("gameOverWeapon", gameOverWeapon);
        v.Field("gameOverEnemyCount", gameOverEnemyCount);
        v.Field("buttonBackgrounds", buttonBackgrounds);
        v.Field("difficultyTitles", difficultyTitles);
        v.Field("buttons", buttons);
        v.Field("lootColor", lootColor);
        v.Field("images", images);
        v.Field("titles", titles);
        v.Field("weapon", weapon);
        v.Field("enemies", enemies);
        v.Field("currenLevelIndex", currenLevelIndex);
        v.Field("currentDifficultyIndex", currentDifficultyIndex);
        v.Field("freeLevelIndex", freeLevelIndex);
    }
    // Content faults that would index out of range in play fail the load instead.
    void CheckFields(engine::FieldCheck& check) const;

private:
    struct Offer {
        Level level;
        int difficulty = 0;
    };

    std::vector<Level>& Levels(int difficulty);
    const std::vector<Level>& Levels(int difficulty) const;
    std::vector<Level>& TakeListOf(int difficulty) { return takeLists_[static_cast<size_t>(difficulty)]; }
    IntVariable* Counter(int difficulty) const;
    IntVariable* Reward(int difficulty) const;
    // The level just played, which no draw offers again while its difficulty has another.
    int LastPlayedIndex() const;

    void CountLevelDifficulty();
    int NextCurveDifficulty() const;
    void CountCompletedLevel();
    void SaveCounters();
    // A level of 'difficulty' without repeat: the take list is refilled (and the save's
    // completed list cleared) once empty; null only for a difficulty with no level.
    const Level* RandomNoRepeat(int difficulty);
    void RefillTakeList(int difficulty);
    void UpdateTakeList(int difficulty);
    void RemoveCompletedLevels(int difficulty);
    void FillButton(int difficulty, bool needAd);
    void DressButton(int button, const Level& level, int difficulty);
    void WireButton(int button, bool needAd);
    void ChooseOffer(int button, bool playerChoice);
    void SaveLevelProgression(int selectedDifficulty, int levelIndex, bool playerChoice);
    void SaveRunPosition();
    void ShowGameOverPreview(const Level& level, int difficulty);
    void WriteWeaponLine(engine::Text* line, const Level& level) const;

    int levelInCurrentDifficultyCount = -1;
    int currentDifficulty = 0;
    std::optional<Level> currentLevel;
    int buttonOrder = 0;
    std::array<std::vector<Level>, 4> takeLists_;
    std::optional<Level> guaranteeLevel_;
    int previousSelectedLevelIndex = -1;
    std::optional<Level> nextFreeLevel;
    int difficultyCurveIndex_ = 0;
    bool hasFinishStartingLevels_ = true;
    std::array<Offer, kButtonCount> offers_;
    bool initialized_ = false;
    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
