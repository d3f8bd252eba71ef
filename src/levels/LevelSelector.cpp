/*
 * Chooses which combat level comes next and offers it on the level-completed screen. Each
 * difficulty has a full catalogue list and a shrinking take list from which levels are drawn, and
 * a position on a start curve, then on a repeating loop curve, sets the difficulty of the free
 * offer. CreateButtons tallies the finished level, advances the curve, fills three offers and
 * saves the free one; a click then passes through ChooseOffer to the game controller. Initialize
 * must come first, since it restores the tallies and strikes completed levels. A preview drawn at
 * game over is held back for the next free offer.
 */
#include "levels/LevelSelector.h"

#include "core/GameController.h"
#include "core/IntVariable.h"
#include "core/StringVariable.h"
#include "levels/ChooseNextLevel.h"
#include "levels/Difficulty.h"
#include "persistence/SavePlayerLevelProgression.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/FieldCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "signals/GameManagerSignals.h"

#include <algorithm>

namespace slowfire {

namespace {

// The advert buttons' difficulties for each free (middle) difficulty: {left, right}.
constexpr std::array<std::array<int, 2>, Difficulty::Count> kAdvertChoices{{
    {Difficulty::Medium, Difficulty::Hard},
    {Difficulty::Easy, Difficulty::Hard},
    {Difficulty::Easy, Difficulty::Medium},
    {Difficulty::Easy, Difficulty::Easy},
}};
// The button filled second in CreateButtons: it needs no advert, takes the level promised at game
// over and sets the saved run position.
constexpr int kMiddleButton = 1;

// Null for an index outside the list as well as for a handle whose object is gone, so callers need
// a single test.
template <class T>
T* At(const std::vector<engine::Handle<T>>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get() : nullptr;
}

// Returns a reference so that one mapping serves both reading the tallies in Initialize and
// writing them in SaveCounters. Any value other than the first three lands on the boss tally.
int& SavedCompletedCount(SaveTemplate& save, int difficulty)
{
    switch (difficulty) {
    case Difficulty::Easy: return save.easyLevelCompleted;
    case Difficulty::Medium: return save.mediumLevelCompleted;
    case Difficulty::Hard: return save.hardLevelCompleted;
    default: return save.bossLevelCompleted;
    }
}

void SetText(engine::Text* text, const std::string& value)
{
    if (text)
        text->SetText(value);
}

} // namespace

void LevelSelector::Start() { Initialize(); }

void LevelSelector::Initialize()
{
    // Start calls this too, so an earlier explicit call must not be repeated: a second pass would
    // subscribe the handlers again.
    if (initialized_)
        return;
    initialized_ = true;
    if (SavePlayerLevelProgression* progression = save.Get()) {
        int savedDifficulty = 0;
        progression->LoadProgression(savedDifficulty, levelInCurrentDifficultyCount, previousSelectedLevelIndex);
    }
    // Strikes the completed levels from each take list and brings the saved tallies back into the
    // shared counters. Without a player save the counters keep the values they have.
    for (int d = 0; d < Difficulty::Count; ++d) {
        RemoveCompletedLevels(d);
        if (IntVariable* counter = Counter(d); counter && playerSave)
            counter->RuntimeValue = SavedCompletedCount(*playerSave, d);
    }
    subs_.Add(GameManagerSignals::onGameOver, this, &LevelSelector::FillGameOverLevelStats);
    // The run's tallies survive a game over that ends in a revive; a restart clears them.
    subs_.Add(GameManagerSignals::onRestartGame, this, &LevelSelector::ResetDifficultyCurve);
    subs_.Add(GameManagerSignals::onRestartGame, this, &LevelSelector::ResetCounters);
    hasFinishStartingLevels_ = false;
    difficultyCurveIndex_ = 0;
    // A saved level index of 0 counts as no run to resume. Any other value puts the run on the
    // loop curve and takes that level out of its take list, so the next draws there pass over it
    // until the list is refilled.
    if (playerSave && playerSave->levelIndex != 0) {
        hasFinishStartingLevels_ = true;
        const int difficulty = GetDifficultyFromBuildIndex(playerSave->levelIndex);
        if (Difficulty::Valid(difficulty))
            std::erase_if(TakeListOf(difficulty),
                          [&](const Level& level) { return level.buildIndex == playerSave->levelIndex; });
    }
}

std::vector<Level>& LevelSelector::Levels(int difficulty)
{
    // Casting const away is sound here because this overload is only called on a non-const
    // selector, whose lists are themselves non-const.
    return const_cast<std::vector<Level>&>(static_cast<const LevelSelector*>(this)->Levels(difficulty));
}

// Any number beyond the first three gives the boss list, so a caller with an unchecked difficulty
// has to test it first, as LevelCountOf does.
const std::vector<Level>& LevelSelector::Levels(int difficulty) const
{
    switch (difficulty) {
    case Difficulty::Easy: return easyLevels;
    case Difficulty::Medium: return mediumLevels;
    case Difficulty::Hard: return hardLevels;
    default: return bossLevels;
    }
}

// Null both for an invalid difficulty and for a counter that was not assigned.
IntVariable* LevelSelector::Counter(int difficulty) const
{
    const std::array<IntVariable*, Difficulty::Count> counters{easyLevelCompletedCounter, mediumLevelCompletedCounter,
                                                               hardLevelCompletedCounter, bossLevelCompletedCounter};
    return Difficulty::Valid(difficulty) ? counters[static_cast<size_t>(difficulty)] : nullptr;
}

IntVariable* LevelSelector::Reward(int difficulty) const
{
    const std::array<IntVariable*, Difficulty::Count> rewards{easyReward, mediumReward, hardReward, bossReward};
    return Difficulty::Valid(difficulty) ? rewards[static_cast<size_t>(difficulty)] : nullptr;
}

// The level to avoid in the next draw: the one set in this session or, before any has been set,
// the one restored from the save.
int LevelSelector::LastPlayedIndex() const
{
    return currentLevel ? currentLevel->buildIndex : previousSelectedLevelIndex;
}

// Keeps a copy, as the argument may point into a take list that a later draw replaces. The shared
// variable carries the build index alone.
void LevelSelector::SetCurrentLevel(const Level& level)
{
    currentLevel = level;
    if (currenLevelIndex)
        currenLevelIndex->RuntimeValue = level.buildIndex;
}

void LevelSelector::SetNextFreeLevel(const Level& level)
{
    nextFreeLevel = level;
    if (freeLevelIndex)
        freeLevelIndex->RuntimeValue = level.buildIndex;
}

void LevelSelector::SetCurrentDifficulty(int difficulty)
{
    currentDifficulty = difficulty;
    if (currentDifficultyIndex)
        currentDifficultyIndex->RuntimeValue = difficulty;
}

int LevelSelector::LevelCountOf(int difficulty) const
{
    return Difficulty::Valid(difficulty) ? static_cast<int>(Levels(difficulty).size()) : 0;
}

bool LevelSelector::Lists(int buildIndex) const
{
    for (int d = 0; d < Difficulty::Count; ++d)
        for (const Level& level : Levels(d))
            if (level.buildIndex == buildIndex)
                return true;
    return false;
}

// The answer is the level's own difficulty field, not the list it was found in; CheckFields
// requires the two to agree. An unlisted index is logged and gives Unknown, which callers must
// test before using it as a list number.
int LevelSelector::GetDifficultyFromBuildIndex(int buildIndex)
{
    for (int d = 0; d < Difficulty::Count; ++d)
        for (const Level& level : Levels(d))
            if (level.buildIndex == buildIndex)
                return level.difficuty;
    engine::Debug::LogError("Cannot build level from build index !");
    return Difficulty::Unknown;
}

// Difficulty curve -------------------------------------------------------------------------

void LevelSelector::CountLevelDifficulty()
{
    // The start curve is walked once, then the loop curve repeats. With a start curve of 0, 0, 1,
    // three calls give 0, 0 and 1, and the fourth takes the loop curve's first entry.
    const std::vector<int>& curve = hasFinishStartingLevels_ ? loopDifficultyCurve : startDifficultyCurve;
    if (curve.empty())
        return;
    // The position may have been set against a curve of another length, so it is wrapped before
    // use: position 4 on a curve of three entries becomes 1.
    difficultyCurveIndex_ %= static_cast<int>(curve.size());
    SetCurrentDifficulty(curve[static_cast<size_t>(difficultyCurveIndex_)]);
    ++difficultyCurveIndex_;
    if (difficultyCurveIndex_ >= static_cast<int>(curve.size())) {
        difficultyCurveIndex_ = 0;
        hasFinishStartingLevels_ = true;
    }
}

// Looks at the entry CountLevelDifficulty would take next without moving the position, so a
// game-over preview does not use up a step of the curve.
int LevelSelector::NextCurveDifficulty() const
{
    const std::vector<int>& curve = hasFinishStartingLevels_ ? loopDifficultyCurve : startDifficultyCurve;
    if (curve.empty())
        return Difficulty::Unknown;
    return curve[static_cast<size_t>(difficultyCurveIndex_ % static_cast<int>(curve.size()))];
}

void LevelSelector::SelectGoodSecondLevelAfterSave(int levelIndex)
{
    const int saved = GetDifficultyFromBuildIndex(levelIndex);
    // An unlisted level gives Unknown, which ends here as well unless the curve holds that value;
    // the position then stays as it was.
    if (std::find(startDifficultyCurve.begin(), startDifficultyCurve.end(), saved) == startDifficultyCurve.end()) {
        engine::Debug::LogError("No valid difficulty for second level after save !");
        return;
    }
    // Past the saved difficulty's run at the curve's start, bounded by the start curve, then
    // taken as a position on the loop curve that the resumed run follows.
    int index = difficultyCurveIndex_;
    // With a start curve of 0, 0, 1, 2, a saved difficulty of 0 and position 0, the walk stops at
    // 2. On a loop curve of three entries that stays 2; on one of two entries it wraps to 0.
    const int length = static_cast<int>(startDifficultyCurve.size());
    while (index < length && startDifficultyCurve[static_cast<size_t>(index)] == saved)
        ++index;
    difficultyCurveIndex_ = loopDifficultyCurve.empty() ? 0 : index % static_cast<int>(loopDifficultyCurve.size());
}

void LevelSelector::ResetDifficultyCurve()
{
    levelInCurrentDifficultyCount = -1;
    SetCurrentDifficulty(Difficulty::Easy);
    hasFinishStartingLevels_ = false;
    difficultyCurveIndex_ = 0;
}

void LevelSelector::ResetCounters()
{
    // The counters are cleared before SaveCounters, which copies their current values into the
    // save.
    for (int d = 0; d < Difficulty::Count; ++d)
        if (IntVariable* counter = Counter(d))
            counter->RuntimeValue = 0;
    SaveCounters();
    hasFinishStartingLevels_ = false;
    difficultyCurveIndex_ = 0;
    // A level promised at game over belongs to the run that has just been dropped, so it must not
    // appear on the new run's free button.
    guaranteeLevel_.reset();
}

// Overwrites all four saved tallies from the counters; a difficulty without a counter is stored as
// 0.
void LevelSelector::SaveCounters()
{
    if (!playerSave)
        return;
    for (int d = 0; d < Difficulty::Count; ++d) {
        const IntVariable* counter = Counter(d);
        SavedCompletedCount(*playerSave, d) = counter ? counter->RuntimeValue : 0;
    }
    playerSave->Save();
}

// Take lists and draws ---------------------------------------------------------------------

void LevelSelector::RefillTakeList(int difficulty)
{
    std::vector<Level>& take = TakeListOf(difficulty);
    take = Levels(difficulty);
    if (SavePlayerLevelProgression* progression = save.Get(); progression && !take.empty())
        progression->ResetCompletedLevelList(take.front().buildIndex);
}

// Works on what is left in the take list, starting from the full catalogue only when it is empty.
// It may end with an empty list, which RandomNoRepeat refills at the next draw.
void LevelSelector::RemoveCompletedLevels(int difficulty)
{
    std::vector<Level>& take = TakeListOf(difficulty);
    if (take.empty())
        take = Levels(difficulty);
    SavePlayerLevelProgression* progression = save.Get();
    // Boss levels are never recorded as completed.
    if (!progression || difficulty == Difficulty::Boss)
        return;
    // Runs backwards because erasing moves the later elements down. The test compares before it
    // decrements, so the unsigned index covers size - 1 down to 0 and the loop ends without using
    // a wrapped value.
    for (size_t i = take.size(); i-- > 0;)
        if (progression->CheckIfCompleted(take[i].buildIndex))
            take.erase(take.begin() + static_cast<std::ptrdiff_t>(i));
}

void LevelSelector::UpdateTakeList(int difficulty)
{
    // Emptying the list first makes RemoveCompletedLevels start from the full catalogue, so levels
    // no longer recorded as completed return.
    TakeListOf(difficulty).clear();
    RemoveCompletedLevels(difficulty);
}

void LevelSelector::UpdateTakeListFromSave(int levelIndex)
{
    const int difficulty = GetDifficultyFromBuildIndex(levelIndex);
    if (Difficulty::Valid(difficulty))
        UpdateTakeList(difficulty);
}

// Draws evenly among the take list's levels other than the last one played. The pick stays in the
// list. The pointer leads into the take list or the catalogue and may dangle once that list
// changes, so callers copy the level before drawing again. Null only when the catalogue has no
// level of this difficulty.
const Level* LevelSelector::RandomNoRepeat(int difficulty)
{
    const std::vector<Level>& levels = Levels(difficulty);
    if (levels.empty()) {
        engine::Debug::LogError("LevelSelector: no level of difficulty " + std::to_string(difficulty));
        return nullptr;
    }
    std::vector<Level>& take = TakeListOf(difficulty);
    if (take.empty())
        RefillTakeList(difficulty);
    const int avoided = LastPlayedIndex();
    const auto fresh = [avoided](const Level& level) { return level.buildIndex != avoided; };
    int candidates = static_cast<int>(std::count_if(take.begin(), take.end(), fresh));
    if (candidates == 0) {
        // Only the level just played is left: the others of its difficulty come back.
        std::vector<Level> others;
        std::copy_if(levels.begin(), levels.end(), std::back_inserter(others), fresh);
        if (others.empty())
            return &levels.front(); // the difficulty's only level
        take = std::move(others);
        candidates = static_cast<int>(take.size());
    }
    // The pick counts fresh levels only. With build indices 4, 7, 9 and 7 to avoid there are two
    // candidates; a pick of 1 passes 4, skips 7 without counting it and returns 9.
    int pick = world().random.Range(0, candidates);
    for (const Level& level : take)
        if (fresh(level) && pick-- == 0)
            return &level;
    // Reached only if the pick were not below the number of candidates; the list is not empty at
    // this point.
    return &take.front();
}

int LevelSelector::SelectTutoLevel()
{
    std::vector<Level>& easy = TakeListOf(Difficulty::Easy);
    // Filled before the tutorial level is struck out: were the list left empty, the next easy draw
    // would refill it with that level included.
    if (easy.empty())
        easy = easyLevels;
    std::erase_if(easy, [this](const Level& level) { return level.buildIndex == tutoLevelIndex; });
    return tutoLevelIndex;
}

// Both outputs keep the caller's values when there is no easy level to draw.
void LevelSelector::SelectFirstLevel(int& buildIndex, int& difficulty)
{
    const Level* first = RandomNoRepeat(Difficulty::Easy);
    if (!first)
        return;
    SetCurrentLevel(*first);
    buildIndex = first->buildIndex;
    difficulty = first->difficuty;
}

// The level-completed screen ---------------------------------------------------------------

void LevelSelector::CountCompletedLevel()
{
    // The finished level comes from this session if one is set, otherwise from the saved
    // difficulty; with neither, -1 finds no counter and nothing is tallied.
    const int completed = currentLevel ? currentLevel->difficuty : (playerSave ? playerSave->difficultyIndex : -1);
    IntVariable* counter = Counter(completed);
    if (!counter)
        return;
    counter->RuntimeValue += 1;
    if (const IntVariable* reward = Reward(completed); reward && rewardText)
        rewardText->RuntimeValue = std::to_string(reward->InitialValue);
}

// The order matters: the finished level is tallied before the counters are saved, the curve
// advances before the offers are drawn, and the run position is saved last because filling the
// middle button sets the free level.
void LevelSelector::CreateButtons()
{
    CountCompletedLevel();
    SaveCounters();
    buttonOrder = 0;
    CountLevelDifficulty();
    if (Difficulty::Valid(currentDifficulty)) {
        // A medium free level, for instance, gives easy, medium, hard from left to right, with
        // adverts on the outer two. The sequence of calls decides the button, as FillButton takes
        // its index from buttonOrder.
        const std::array<int, 2>& sides = kAdvertChoices[static_cast<size_t>(currentDifficulty)];
        FillButton(sides[0], true);
        FillButton(currentDifficulty, false);
        FillButton(sides[1], true);
    }
    SaveRunPosition();
}

// Stores the free level as soon as the buttons are shown, so a position is on record before the
// player picks; SaveLevelProgression writes again once an offer is chosen.
void LevelSelector::SaveRunPosition()
{
    SavePlayerLevelProgression* progression = save.Get();
    if (!progression || !nextFreeLevel) {
        engine::Debug::Log("no save system on level selector");
        return;
    }
    progression->SaveProgression(nextFreeLevel->buildIndex, currentDifficulty, levelInCurrentDifficultyCount);
}

void LevelSelector::FillButton(int difficulty, bool needAd)
{
    const int button = buttonOrder;
    const Level* level = nullptr;
    // The level previewed at game over takes the free place once and is then forgotten, so the
    // following screen draws afresh.
    if (button == kMiddleButton && guaranteeLevel_) {
        offers_[static_cast<size_t>(button)] = {*guaranteeLevel_, difficulty};
        guaranteeLevel_.reset();
    } else if ((level = RandomNoRepeat(difficulty))) {
        // The level is copied into the offer, because another button may draw from the same take
        // list and replace its contents.
        offers_[static_cast<size_t>(button)] = {*level, difficulty};
    } else {
        // The order moves on even when nothing could be drawn, so the next call still fills its
        // own button.
        ++buttonOrder;
        return;
    }
    // The middle button is the free one: the level behind it is the run's saved position.
    if (button == kMiddleButton)
        SetNextFreeLevel(offers_[static_cast<size_t>(button)].level);
    DressButton(button, offers_[static_cast<size_t>(button)].level, difficulty);
    WireButton(button, needAd);
    ++buttonOrder;
}

void LevelSelector::WriteWeaponLine(engine::Text* line, const Level& level) const
{
    if (!line)
        return;
    line->SetText("Weapon: " + std::to_string(level.weaponAvailable));
    // The count is used directly as a colour index, so 2 takes the third colour. A count beyond
    // the list still gets its text and leaves the colour as it was.
    if (level.weaponAvailable >= 0 && level.weaponAvailable < static_cast<int>(lootColor.size()))
        line->color = lootColor[static_cast<size_t>(level.weaponAvailable)];
}

void LevelSelector::DressButton(int button, const Level& level, int difficulty)
{
    // The difficulty is already known to be valid here, so the conversion cannot turn a negative
    // number into a huge index; the size tests below cover lists that are too short.
    const size_t d = static_cast<size_t>(difficulty);
    if (engine::Image* image = At(images, button); image && d < buttonBackgrounds.size())
        image->sprite = buttonBackgrounds[d];
    if (d < difficultyTitles.size())
        SetText(At(titles, button), difficultyTitles[d]);
    // Undoes DeactivateButtons from an earlier screen.
    if (engine::Button* widget = At(buttons, button))
        widget->interactable = true;
    WriteWeaponLine(At(weapon, button), level);
    SetText(At(enemies, button), "Enemy count : " + level.enemyCount);
}

void LevelSelector::WireButton(int button, bool needAd)
{
    engine::Button* widget = At(buttons, button);
    if (!widget)
        return;
    // The same widgets serve every screen, so the listeners of the last offers must go first;
    // otherwise one click would choose twice.
    widget->onClick.RemoveAllListeners();
    if (needAd) {
        ChooseNextLevel* chooser = widget->GetComponent<ChooseNextLevel>();
        if (!chooser) {
            engine::Debug::LogError("LevelSelector: advert button " + std::to_string(button) + " has no ChooseNextLevel");
            return;
        }
        // The click only asks for the advert. The offer is chosen when the chooser runs this
        // delegate, and the button number is captured so that the offer is looked up at that
        // moment.
        chooser->LoadNextLevel =
            engine::Delegate<void()>::Bind(this, [this, button] { ChooseOffer(button, true); });
        widget->onClick.AddListener(chooser, &ChooseNextLevel::AskForAdvert);
        return;
    }
    widget->onClick.AddListener(this, [this, button] { ChooseOffer(button, false); });
}

void LevelSelector::ChooseOffer(int button, bool playerChoice)
{
    // Copied so that the calls below keep working with the level that was clicked even if the
    // offers are filled again meanwhile.
    const Offer offer = offers_[static_cast<size_t>(button)];
    // An advert level replaces the free one.
    if (playerChoice && freeLevelIndex)
        freeLevelIndex->RuntimeValue = 0;
    GameController* game = GameController::Current();
    // Without a controller nothing is recorded as chosen: the progression and the current level
    // stay as they were.
    if (!game) {
        engine::Debug::LogError("LevelSelector: no game controller to load the chosen level");
        return;
    }
    game->GenerateNextLevel(offer.level.buildIndex, false);
    SaveLevelProgression(offer.difficulty, offer.level.buildIndex, playerChoice);
    SetCurrentLevel(offer.level);
}

void LevelSelector::SaveLevelProgression(int selectedDifficulty, int levelIndex, bool playerChoice)
{
    // Taking an advert offer replaces the current difficulty and restarts its count, but does not
    // move the curve position, so the next screen continues the curve where it stood.
    if (playerChoice) {
        SetCurrentDifficulty(selectedDifficulty);
        levelInCurrentDifficultyCount = 0;
    }
    previousSelectedLevelIndex = levelIndex;
    if (SavePlayerLevelProgression* progression = save.Get())
        progression->SaveProgression(levelIndex, selectedDifficulty, levelInCurrentDifficultyCount);
}

void LevelSelector::DeactivateButtons()
{
    for (const engine::Handle<engine::Button>& button : buttons)
        if (engine::Button* widget = button.Get())
            widget->interactable = false;
}

// The game-over preview --------------------------------------------------------------------

void LevelSelector::FillGameOverLevelStats()
{
    const int difficulty = NextCurveDifficulty();
    const Level* preview = Difficulty::Valid(difficulty) ? RandomNoRepeat(difficulty) : nullptr;
    // Cleared before the null test, so a failed draw does not leave an older promise waiting for
    // the middle button.
    guaranteeLevel_.reset();
    if (!preview)
        return;
    guaranteeLevel_ = *preview;
    ShowGameOverPreview(*preview, difficulty);
}

void LevelSelector::ShowGameOverPreview(const Level& level, int difficulty)
{
    const size_t d = static_cast<size_t>(difficulty);
    if (engine::Image* background = gameOverBackground.Get(); background && d < buttonBackgrounds.size())
        background->sprite = buttonBackgrounds[d];
    if (d < difficultyTitles.size())
        SetText(gameOverDifficulty.Get(), difficultyTitles[d]);
    SetText(gameOverEnemyCount.Get(), "Enemy count: " + level.enemyCount);
    WriteWeaponLine(gameOverWeapon.Get(), level);
}

// Content rules ----------------------------------------------------------------------------

namespace {

constexpr std::array<const char*, Difficulty::Count> kLevelLists{"easyLevels", "mediumLevels", "hardLevels",
                                                                  "bossLevels"};

void CheckCurve(engine::FieldCheck& check, const char* field, const std::vector<int>& curve)
{
    // On an empty curve CountLevelDifficulty returns without choosing a difficulty, so the free
    // offer would never advance.
    if (curve.empty())
        check.Fail(field, "a difficulty curve needs at least one entry");
    for (size_t i = 0; i < curve.size(); ++i)
        if (!Difficulty::Valid(curve[i]))
            check.Fail(field, static_cast<int>(i), "expected a difficulty from 0 to 3, got " + std::to_string(curve[i]));
}

// Only a shortage fails; extra entries are accepted.
void CheckCount(engine::FieldCheck& check, const char* field, size_t count, size_t wanted, const char* what)
{
    if (count < wanted)
        check.Fail(field, "needs " + std::to_string(wanted) + " entries (" + what + "), has " + std::to_string(count));
}

} // namespace

void LevelSelector::CheckFields(engine::FieldCheck& check) const
{
    CheckCurve(check, "startDifficultyCurve", startDifficultyCurve);
    CheckCurve(check, "loopDifficultyCurve", loopDifficultyCurve);
    int mostWeapons = 0;
    // Declared outside the loop so that duplicates are found across all four lists. A build index
    // must lead to one level, as GetDifficultyFromBuildIndex stops at the first match.
    std::vector<int> buildIndices;
    for (int d = 0; d < Difficulty::Count; ++d) {
        const char* list = kLevelLists[static_cast<size_t>(d)];
        const std::vector<Level>& levels = Levels(d);
        // With a single level RandomNoRepeat has no alternative to the one just played and returns
        // it again.
        if (levels.size() < 2)
            check.Fail(list, "a difficulty needs at least two levels, has " + std::to_string(levels.size()));
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level& level = levels[i];
            const int at = static_cast<int>(i);
            if (level.difficuty != d)
                check.Fail(list, at, "difficuty", "expected " + std::to_string(d) + ", the difficulty of its list, got " +
                                                     std::to_string(level.difficuty));
            if (level.weaponAvailable < 0)
                check.Fail(list, at, "weaponAvailable", "expected 0 or more, got " + std::to_string(level.weaponAvailable));
            if (std::find(buildIndices.begin(), buildIndices.end(), level.buildIndex) != buildIndices.end())
                check.Fail(list, at, "buildIndex", "build index " + std::to_string(level.buildIndex) + " is listed twice");
            buildIndices.push_back(level.buildIndex);
            mostWeapons = std::max(mostWeapons, level.weaponAvailable);
        }
    }
    // The weapon count is an index starting at 0, so a highest count of 3 needs four colours, and
    // a catalogue without weapons still needs one.
    CheckCount(check, "lootColor", lootColor.size(), static_cast<size_t>(mostWeapons) + 1,
               "a colour for every weaponAvailable up to the catalogue's highest");
    CheckCount(check, "buttonBackgrounds", buttonBackgrounds.size(), Difficulty::Count, "one per difficulty");
    CheckCount(check, "difficultyTitles", difficultyTitles.size(), Difficulty::Count, "one per difficulty");
    CheckCount(check, "buttons", buttons.size(), kButtonCount, "left, middle, right");
    CheckCount(check, "images", images.size(), kButtonCount, "one per button");
    CheckCount(check, "titles", titles.size(), kButtonCount, "one per button");
    CheckCount(check, "weapon", weapon.size(), kButtonCount, "one per button");
    CheckCount(check, "enemies", enemies.size(), kButtonCount, "one per button");
}

} // namespace slowfire
