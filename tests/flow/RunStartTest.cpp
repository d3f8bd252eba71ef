/*
 * Checks where the game sends the player at its start, depending on the save, and how the tutorial
 * runs and ends. A table of saves covers a first start, a finished tutorial and a run under way;
 * single tests then look at the level draw of a resumed run, the tutorial's opening pause, its
 * last panel and its removal. Any save must be written before StartTheGame, because the first
 * dispatch already depends on it.
 */
#include "RunFixture.h"

#include "levels/TutorialManager.h"
#include "player/DoubleClick.h"

#include <functional>

using namespace flow_tests;
using slowfire::SaveTemplate;

namespace {

// One row of the table: the save to start from and what the controller must report once the level
// is up. The story is printed when the level is wrong.
struct StartCase {
    const char* story;
    std::function<void(SaveTemplate&)> save; // none: no save file, a first start
    int level;                               // where the game sends the player
    int levelCompletedCount;
    int perkScreensShown;
};

// Has no SetUp, because the save differs from row to row and must be written before the start.
class RunStartTest : public RunTest, public testing::WithParamInterface<StartCase> {};

// The save is read before the game scene's first dispatch, so where the player goes follows it.
TEST_P(RunStartTest, TheGameSceneSendsThePlayerWhereTheSaveSays)
{
    const StartCase& row = GetParam();
    // An empty function tests as false, so the first-start row writes no file at all, which
    // differs from writing a default save.
    if (row.save)
        WriteSave(row.save);
    StartTheGame();
    EXPECT_EQ(LevelInPlay(), row.level) << row.story;
    EXPECT_EQ(Game()->levelCompletedCount, row.levelCompletedCount);
    EXPECT_EQ(Game()->perkScreensShown(), row.perkScreensShown);
    EXPECT_EQ(CurrentScreen(), Game()->GUI.Get()) << "the HUD is up once the level is";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, RunStartTest,
    testing::Values(StartCase{"first start: the tutorial", {}, kTutorial, 0, 0},
                    StartCase{"the tutorial done: the headquarters",
                              [](SaveTemplate& s) { s.tutorialCompleted = 1; }, kHeadquarters, 0, 0},
                    StartCase{"a run under way: its level",
                              [](SaveTemplate& s) {
                                  // The counts come back in the row's expectations: two levels
                                  // completed in the session give levelCompletedCount 2, and
                                  // perkUnlockCount 1 gives one perk screen already shown.
                                  s.tutorialCompleted = 1;
                                  s.levelIndex = 8;
                                  s.difficultyIndex = 1;
                                  s.levelCompletedInSession = 2;
                                  s.perkUnlockCount = 1;
                              },
                              8, 2, 1}));

TEST_F(RunTest, ASavedRunDrawsItsNextLevelsAfterTheSavedOne)
{
    WriteSave([](SaveTemplate& s) {
        s.tutorialCompleted = 1;
        s.levelIndex = 7;
    });
    StartTheGame();
    const slowfire::LevelSelector* selector = Game()->levelSelector.Get();
    EXPECT_TRUE(selector->hasFinishStartingLevels());
    EXPECT_EQ(selector->difficultyCurveIndex(), 2) << "past the start curve's easy levels";
    // The saved level has been entered already, so the list the next offers come from must not
    // contain 7.
    for (const slowfire::Level& level : selector->TakeList(0))
        EXPECT_NE(level.buildIndex, 7) << "the saved level is the one in play";
}

// The tutorial opens on a still world; the level is ready before the pause, which lifts itself.
TEST_F(RunTest, TheTutorialOpensStillThenTheWorldAndTheReloadButtonWake)
{
    StartTheGame();
    ASSERT_EQ(LevelInPlay(), kTutorial);
    EXPECT_TRUE(slowfire::PlayerHealth::Instance()->godMode);
    // At 0.15 seconds the pause holds and touches are off; a second later both are undone without
    // any input.
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.0f);
    EXPECT_FALSE(Game()->touchDetector->enabled());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
    EXPECT_TRUE(Game()->touchDetector->enabled());
}

TEST_F(RunTest, ClosingTheTutorialsLastPanelSavesItAndItsExitLeadsToTheHeadquarters)
{
    StartTheGame();
    auto* tutorial = world.FindObjectOfType<slowfire::TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    // Stops at the last part, whose closing is left for the call below: with five parts the loop
    // ends at progress 4. Each earlier panel is closed before moving on.
    while (tutorial && tutorial->progress + 1 < static_cast<int>(tutorial->tutorialParts.size())) {
        tutorial->ClosePanel();
        tutorial->Progress();
    }
    tutorial->ClosePanel();
    // Two frames let the tutorial's objects be destroyed before the search for them.
    Frames(2);
    EXPECT_TRUE(Game()->tutorialDone);
    EXPECT_EQ(Save()->tutorialCompleted, 1);
    EXPECT_FALSE(slowfire::PlayerHealth::Instance()->godMode);
    EXPECT_FLOAT_EQ(slowfire::PlayerHealth::Instance()->currentHealth, slowfire::PlayerHealth::Instance()->maxHealth)
        << "out of the tutorial with the whole health";
    EXPECT_EQ(world.FindObjectOfType<slowfire::TutorialManager>(), nullptr) << "its objects go";
    WalkIntoTheExit();
    ASSERT_TRUE(StepUntil([&] { return LevelInPlay() == kHeadquarters; }));
}

// The headquarters' exit taken before the game controller's late start came: the finished
// tutorial still goes, so none of its stations opens a panel in the run.
TEST_F(RunTest, ARunStartedAtOnceAfterTheStartLeavesTheFinishedTutorialBehind)
{
    WriteSave([](SaveTemplate& s) { s.tutorialCompleted = 1; });
    StartTheGame();
    // Shows that the tutorial is still present, so its absence afterwards must be the work of
    // StartARun.
    ASSERT_NE(world.FindObjectOfType<slowfire::TutorialManager>(true), nullptr) << "the late start is still to come";
    StartARun();
    EXPECT_EQ(world.FindObjectOfType<slowfire::TutorialManager>(true), nullptr);
}

} // namespace
