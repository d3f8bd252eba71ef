/*
 * Plays whole runs against the level selector and checks what it offers, loads and saves. After
 * StartRun and FirstLevel a run alternates between CompleteLevel, which fills the three buttons,
 * and Choose, which loads the level behind one of them, so offers are read between those two
 * calls. The difficulty of the middle offer follows a start curve and then a loop curve. Take
 * lists hold the levels still open to the draw, and the save keeps the run's position and the
 * completed levels.
 */
#include "LevelRunFixture.h"

#include "core/StringVariable.h"
#include "levels/ChooseNextLevel.h"
#include "persistence/SavePlayerLevelProgression.h"
#include "platform/ui/Image.h"
#include "signals/GameManagerSignals.h"
#include "ui/Message.h"

#include <algorithm>
#include <vector>

using namespace levels_tests;
using slowfire::GameManagerSignals;
using slowfire::Level;
using slowfire::LevelSelector;

namespace {

constexpr int kLeft = 0;
constexpr int kMiddle = 1;
constexpr int kRight = 2;

bool Contains(const std::vector<Level>& levels, int buildIndex)
{
    return std::any_of(levels.begin(), levels.end(), [&](const Level& l) { return l.buildIndex == buildIndex; });
}

// Integer division pairs the indices: 1 and 2 give 0, 3 and 4 give 1, 7 and 8 give 3. It holds for
// 1 to 8; the headquarters' 9 would give 4, which is no difficulty here.
int Difficulty(int buildIndex) { return (buildIndex - 1) / 2; } // the fixture's catalogue

// A row gives the completed levels in the save and the levels that may then be drawn. With {1}
// completed only 2 is left; with {1, 2} nothing is left, so the completed list is emptied and both
// may come again.
struct FirstLevelCase {
    std::vector<int> easyCompleted;
    std::vector<int> possible;
    bool listClearedAfter;
};

class FirstLevelTest : public LevelRunTest, public testing::WithParamInterface<FirstLevelCase> {};

TEST_P(FirstLevelTest, IsAnEasyLevelNotYetCompleted)
{
    const FirstLevelCase& row = GetParam();
    StartRun("{}", [&](slowfire::SaveTemplate& s) { s.easyLevelCompletedList = row.easyCompleted; });
    ASSERT_EQ(LoadedLevel(), kHub);
    const int buildIndex = FirstLevel();
    EXPECT_NE(std::find(row.possible.begin(), row.possible.end(), buildIndex), row.possible.end()) << buildIndex;
    EXPECT_EQ(selector->CurrentLevel()->buildIndex, buildIndex);
    EXPECT_EQ(save->levelIndex, buildIndex) << "the run's position is saved";
    EXPECT_EQ(save->difficultyIndex, 0);
    // Starting a level does not complete it, so a list that was empty stays empty. A list of {1}
    // has to survive, and {1, 2} is the one row in which a filled list ends up empty.
    EXPECT_EQ(save->easyLevelCompletedList.empty(), row.listClearedAfter || row.easyCompleted.empty());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, FirstLevelTest,
                         testing::Values(FirstLevelCase{{}, {1, 2}, false}, FirstLevelCase{{1}, {2}, false},
                                         FirstLevelCase{{2}, {1}, false},
                                         // every easy level done: the round starts over
                                         FirstLevelCase{{1, 2}, {1, 2}, true}));

// curveIndex is used as a subscript of the loop curve, so it has to lie inside that curve whatever
// the length of the start curve. In the last row, counting past all seven easy entries would give
// 7, beyond the loop curve's end; 1 is expected instead.
struct ResumeCase {
    std::vector<int> startCurve;
    int savedLevel;
    int curveIndex; // on the loop curve
    bool logsNoValidDifficulty;
};

class SecondLevelAfterSaveTest : public LevelRunTest, public testing::WithParamInterface<ResumeCase> {};

TEST_P(SecondLevelAfterSaveTest, TheCurveGoesOnAfterTheSavedDifficulty)
{
    const ResumeCase& row = GetParam();
    std::string curve = "[";
    // Builds the array without its closing bracket, which the string passed to StartRun adds: 0,
    // 0, 1, 2 becomes {"startDifficultyCurve": [0,0,1,2]}.
    for (size_t i = 0; i < row.startCurve.size(); ++i)
        curve += (i ? "," : "") + std::to_string(row.startCurve[i]);
    StartRun(R"({"startDifficultyCurve": )" + curve + "]}", [&](slowfire::SaveTemplate& s) {
        // Level and difficulty are saved as a pair that agrees, for example level 5 with
        // difficulty 2. The saved level is also what makes StartRun end in that level instead of
        // the headquarters.
        s.levelIndex = row.savedLevel;
        s.difficultyIndex = Difficulty(row.savedLevel);
    });
    EXPECT_EQ(LoadedLevel(), row.savedLevel) << "a saved run goes on in its level";
    EXPECT_TRUE(selector->hasFinishStartingLevels());
    EXPECT_FALSE(Contains(selector->TakeList(Difficulty(row.savedLevel)), row.savedLevel)) << "the saved level is being played";
    EXPECT_EQ(selector->difficultyCurveIndex(), row.curveIndex);
    EXPECT_EQ(log.Contains("No valid difficulty for second level after save !"), row.logsNoValidDifficulty);
    // The index checked above belongs to the offer still to come; the current difficulty takes its
    // value when the resumed level is completed.
    CompleteLevel();
    EXPECT_EQ(selector->CurrentDifficulty(), selector->loopDifficultyCurve[static_cast<size_t>(row.curveIndex)]);
}

INSTANTIATE_TEST_SUITE_P(Curves, SecondLevelAfterSaveTest,
                         testing::Values(ResumeCase{{0, 0, 1, 2}, 1, 2, false}, ResumeCase{{0, 0, 1, 2}, 3, 0, false},
                                         ResumeCase{{0, 0, 1, 2}, 5, 0, false}, ResumeCase{{0, 0, 1, 2}, 7, 0, true},
                                         // a start curve of easy levels only, longer than the loop curve
                                         ResumeCase{{0, 0, 0, 0, 0, 0, 0}, 2, 1, false}));

TEST_F(LevelRunTest, FreeChoicesFollowTheStartCurveThenTheLoopCurve)
{
    StartRun();
    FirstLevel();
    std::vector<int> free;
    for (int level = 0; level < 12; ++level) {
        CompleteLevel();
        // Read between completing and choosing, when it describes the free level on offer.
        // Pressing the middle button each time keeps the run on the curves, and the expected list
        // opens with easy, easy, medium, hard.
        free.push_back(selector->CurrentDifficulty());
        EXPECT_EQ(Difficulty(selector->OfferedLevel(kMiddle).buildIndex), selector->CurrentDifficulty());
        Choose(kMiddle);
    }
    EXPECT_EQ(free, (std::vector<int>{0, 0, 1, 2, 1, 0, 2, 1, 1, 2, 1, 0}));
}

TEST_F(LevelRunTest, NoChoiceRepeatsTheLevelJustPlayed)
{
    StartRun();
    int played = FirstLevel();
    // Two levels per difficulty make a repeat likely if nothing prevents it, and thirty rounds
    // give it many chances to appear on any of the three buttons.
    for (int level = 0; level < 30; ++level) {
        CompleteLevel();
        for (int button : {kLeft, kMiddle, kRight})
            EXPECT_NE(selector->OfferedLevel(button).buildIndex, played) << "level " << level << ", button " << button;
        // Noted before the button is pressed, so it serves twice: as the level that must load now
        // and as the one the next round must not offer.
        played = selector->OfferedLevel(kMiddle).buildIndex;
        Choose(kMiddle);
        EXPECT_EQ(LoadedLevel(), played);
    }
}

TEST_F(LevelRunTest, TheMiddleChoiceIsFreeAndTheSidesAskForAnAdvert)
{
    StartRun();
    FirstLevel();
    CompleteLevel();
    // The start curve's first difficulty, easy, in the middle; medium and hard for an advert.
    EXPECT_EQ(TextOf(selector->titles[kLeft]), "MEDIUM");
    EXPECT_EQ(TextOf(selector->titles[kMiddle]), "EASY");
    EXPECT_EQ(TextOf(selector->titles[kRight]), "HARD");
    EXPECT_EQ(selector->images[kLeft]->sprite.name, "medium_card");
    for (int button : {kLeft, kMiddle, kRight}) {
        const Level& offered = selector->OfferedLevel(button);
        EXPECT_EQ(TextOf(selector->weapon[static_cast<size_t>(button)]), "Weapon: " + std::to_string(offered.weaponAvailable));
        // weaponAvailable is both the number shown and the index into lootColor, so the colour
        // list needs an entry for every value the catalogue uses.
        EXPECT_EQ(selector->weapon[static_cast<size_t>(button)]->color,
                  selector->lootColor[static_cast<size_t>(offered.weaponAvailable)]);
        EXPECT_EQ(TextOf(selector->enemies[static_cast<size_t>(button)]), "Enemy count : " + offered.enemyCount);
        EXPECT_TRUE(Button(button).interactable);
    }
    const int free = selector->OfferedLevel(kMiddle).buildIndex;
    // The free level is recorded as soon as it is offered, before a button is pressed.
    EXPECT_EQ(freeLevel->RuntimeValue, free);
    EXPECT_EQ(save->levelIndex, free) << "the free level is the run's saved position";

    // A side button loads nothing by itself. With no advert to show, the player gets the banner
    // text, and the buttons stay usable so that the free level can still be taken.
    Button(kRight).onClick.Invoke();
    Frames(4);
    EXPECT_EQ(LoadedLevel(), -1) << "no advert, no level";
    EXPECT_TRUE(Button(kMiddle).interactable);
    const slowfire::Message* banner = slowfire::Message::Instance();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->messageContainer->activeSelf());
    EXPECT_EQ(banner->textUI->text, slowfire::ChooseNextLevel::kNoAdvert);

    Choose(kMiddle);
    EXPECT_EQ(LoadedLevel(), free);
    EXPECT_EQ(selector->CurrentLevel()->buildIndex, free);
    for (int button : {kLeft, kMiddle, kRight})
        EXPECT_FALSE(Button(button).interactable) << "buttons answer no more while a level loads";
}

TEST_F(LevelRunTest, AWatchedAdvertLoadsTheLevelOfItsButtonInPlaceOfTheFreeOne)
{
    StartRun();
    FirstLevel();
    CompleteLevel();
    // A copy, so the checks below compare with the level as it was offered, whatever the selector
    // does with its offers afterwards.
    const Level right = selector->OfferedLevel(kRight);
    auto* chooser = Button(kRight).GetComponent<slowfire::ChooseNextLevel>();
    ASSERT_TRUE(chooser->LoadNextLevel);
    // Invoking the chooser's event directly takes the place of an advert watched to its end; the
    // button's own click would stop at the missing advert.
    chooser->LoadNextLevel.Invoke();
    Frames(4);
    EXPECT_EQ(LoadedLevel(), right.buildIndex);
    // Zero withdraws the free level, so the level asked for is the one loaded. The saved position,
    // which pointed to the free level since the offer, moves along with it.
    EXPECT_EQ(freeLevel->RuntimeValue, 0);
    EXPECT_EQ(selector->CurrentDifficulty(), right.difficuty);
    EXPECT_EQ(save->levelIndex, right.buildIndex);
    EXPECT_EQ(save->difficultyIndex, right.difficuty);
    EXPECT_EQ(save->levelCountInDifficulty, 0);
}

TEST_F(LevelRunTest, ADifficultyWithOneLevelOffersThatLevelEveryTime)
{
    // Code may build such a catalogue; content is refused one (see the catalogue check).
    StartRun(R"({"startDifficultyCurve": [1], "loopDifficultyCurve": [1]})");
    // Shrinking the catalogue has to wait until StartRun has loaded the content, because content
    // with a single level in a difficulty is refused.
    selector->mediumLevels.resize(1);
    // The medium take list dates from the time of two levels. Build index 3 is medium, so this
    // call brings that list in line with the shortened catalogue, and level 4 can no longer be
    // drawn.
    selector->UpdateTakeListFromSave(3);
    FirstLevel();
    for (int level = 0; level < 3; ++level) {
        CompleteLevel();
        EXPECT_EQ(selector->OfferedLevel(kMiddle).buildIndex, 3);
        Choose(kMiddle);
        EXPECT_EQ(LoadedLevel(), 3);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LevelRunTest, TheBossDifficultyHasEasyAdvertChoicesAndNeverCountsAsCompleted)
{
    StartRun(R"({"startDifficultyCurve": [3], "loopDifficultyCurve": [3]})");
    int played = FirstLevel();
    for (int level = 0; level < 4; ++level) {
        CompleteLevel();
        EXPECT_EQ(Difficulty(selector->OfferedLevel(kLeft).buildIndex), 0);
        EXPECT_EQ(Difficulty(selector->OfferedLevel(kMiddle).buildIndex), 3);
        EXPECT_EQ(Difficulty(selector->OfferedLevel(kRight).buildIndex), 0);
        EXPECT_NE(selector->OfferedLevel(kMiddle).buildIndex, played);
        played = selector->OfferedLevel(kMiddle).buildIndex;
        Choose(kMiddle);
        // Both boss levels stay in the take list after each round, unlike the levels of other
        // difficulties, which leave it while they are played or completed. The rule against
        // repeats therefore has to come from somewhere other than this list.
        EXPECT_EQ(selector->TakeList(3).size(), 2u);
    }
    EXPECT_TRUE(save->bossLevelCompletedList.empty());
}

TEST_F(LevelRunTest, AReviveKeepsTheRunsTallyAndCurveAndThePreviewComesNext)
{
    StartRun();
    FirstLevel();
    CompleteLevel();
    auto* easyDone = library.Find<slowfire::IntVariable>("EasyCompleted");
    EXPECT_EQ(easyDone->RuntimeValue, 1);
    EXPECT_EQ(save->easyLevelCompleted, 1);
    EXPECT_EQ(library.Find<slowfire::StringVariable>("RewardText")->RuntimeValue, "10");
    Choose(kMiddle);
    // Taken before the game over, because the preview is drawn for the place on the curve that the
    // run had reached when the player died.
    const int curveIndex = selector->difficultyCurveIndex();

    game->CallGameOver();
    ASSERT_TRUE(selector->guaranteeLevel());
    // Copied because the selector drops its preview once the level has been offered, while the
    // comparison with that offer comes later.
    const Level preview = *selector->guaranteeLevel();
    EXPECT_EQ(Difficulty(preview.buildIndex), selector->startDifficultyCurve[static_cast<size_t>(curveIndex)]);
    EXPECT_EQ(TextOf(selector->gameOverEnemyCount), "Enemy count: " + preview.enemyCount);
    EXPECT_EQ(TextOf(selector->gameOverWeapon), "Weapon: " + std::to_string(preview.weaponAvailable));
    // 150 frames of 1/60 s make 2.5 s, which is past the two seconds. From here the tally in
    // memory and the save differ on purpose: 1 against 0, until the player revives or restarts.
    Frames(150); // the game-over screen, two seconds on
    EXPECT_EQ(easyDone->RuntimeValue, 1) << "the tally waits for the revive choice";
    EXPECT_EQ(save->easyLevelCompleted, 0) << "the save holds no run while the player is dead";

    game->ContinueGame();
    EXPECT_EQ(save->easyLevelCompleted, 1) << "the revive writes the run back";
    CompleteLevel();
    EXPECT_EQ(easyDone->RuntimeValue, 2);
    EXPECT_EQ(selector->OfferedLevel(kMiddle).buildIndex, preview.buildIndex) << "the previewed level is offered free";
    EXPECT_FALSE(selector->guaranteeLevel());

    // The second death is not revived. RestartGame then clears the tally, the curve position and
    // the current difficulty, and the player is back in the headquarters.
    game->CallGameOver();
    Frames(150);
    game->RestartGame();
    Frames(6);
    EXPECT_EQ(LoadedLevel(), kHub);
    EXPECT_EQ(easyDone->RuntimeValue, 0);
    EXPECT_EQ(save->easyLevelCompleted, 0);
    EXPECT_EQ(selector->difficultyCurveIndex(), 0);
    EXPECT_FALSE(selector->hasFinishStartingLevels());
    EXPECT_EQ(selector->CurrentDifficulty(), 0);
}

TEST_F(LevelRunTest, TheTutorialLeavesTheEasyDrawUntilItIsRebuiltFromTheSave)
{
    StartRun();
    EXPECT_EQ(selector->SelectTutoLevel(), 1);
    EXPECT_FALSE(Contains(selector->TakeList(0), 1));
    // Saving level 2 as completed rebuilds the easy list from the save. Level 1 returns because
    // the tutorial never entered it among the completed levels, and 2 drops out.
    selector->save->SaveCompletedLevelIndex(2);
    EXPECT_TRUE(Contains(selector->TakeList(0), 1));
    EXPECT_FALSE(Contains(selector->TakeList(0), 2));
    EXPECT_EQ(save->easyLevelCompletedList, std::vector<int>{2});
}

TEST_F(LevelRunTest, ABuildIndexOutsideTheCatalogueIsLoggedAndChangesNoTakeList)
{
    StartRun();
    const std::vector<Level> easy = selector->TakeList(0);
    // The four difficulties run from 0 to 3, so 5 cannot be mistaken for one of them.
    EXPECT_EQ(selector->GetDifficultyFromBuildIndex(42), 5);
    EXPECT_TRUE(log.Contains("Cannot build level from build index !"));
    selector->UpdateTakeListFromSave(42);
    EXPECT_EQ(selector->TakeList(0).size(), easy.size());
}

} // namespace
