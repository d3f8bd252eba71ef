/*
 * Plays runs through the shared fixture and checks what the game controller, level selector, save,
 * time scale and sound report after each move. The save marks the tutorial as done before the
 * start, so every test begins in the headquarters. From there the steps build on each other:
 * StartARun walks into a first level, CompleteTheLevel brings up the three offers, and taking the
 * middle one (index 1) loads the next level. The level in play sits at scene index 1.
 */
#include "RunFixture.h"

#include "audio/AudioManager.h"
#include "core/IntVariable.h"
#include "enemies/EnemyCrowndController.h"
#include "enemies/EnemyHealth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "ui/Message.h"

#include <algorithm>
#include <vector>

using namespace flow_tests;
using slowfire::SaveTemplate;

namespace {

class RunLevelsTest : public RunTest {
protected:
    void SetUp() override
    {
        // The start reads the save, so it has to be written first; without this flag the game
        // would open in the tutorial.
        WriteSave([](SaveTemplate& s) { s.tutorialCompleted = 1; });
        StartTheGame();
    }
};

TEST_F(RunLevelsTest, TheHeadquartersExitStartsARunWithAnEasyLevel)
{
    StartARun();
    const int first = LevelInPlay();
    // Which easy level comes first is left open, so the test asks only whether the level in play
    // belongs to the list.
    const std::vector<slowfire::Level>& easy = Game()->levelSelector->easyLevels;
    EXPECT_TRUE(std::any_of(easy.begin(), easy.end(), [&](const slowfire::Level& l) { return l.buildIndex == first; }))
        << first << " is one of the catalogue's easy levels";
    EXPECT_EQ(content.Find<slowfire::IntVariable>("InRun")->RuntimeValue, 1);
    EXPECT_EQ(Save()->levelIndex, first) << "the run's position is saved";
    EXPECT_EQ(world.scenes().sceneCount(), 2) << "the headquarters went";
}

TEST_F(RunLevelsTest, ALevelsExitShowsTheLevelCompletedScreenWithThreeNextLevels)
{
    StartARun();
    // Kept before the exit is taken, because the level is unloaded by the time the checks below
    // compare against it.
    const int finished = LevelInPlay();
    CompleteTheLevel();
    EXPECT_EQ(world.scenes().GetSceneByBuildIndex(finished), nullptr) << "the level is gone";
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.25f) << "the world runs slowly behind the screen";
    const slowfire::LevelSelector* selector = Game()->levelSelector.Get();
    for (int button = 0; button < 3; ++button) {
        EXPECT_TRUE(selector->buttons[static_cast<size_t>(button)]->interactable);
        EXPECT_NE(selector->OfferedLevel(button).buildIndex, finished);
    }
    const slowfire::Message* banner = slowfire::Message::Instance();
    EXPECT_EQ(banner->textUI->text, "LEVEL 1 COMPLETED");
    EXPECT_EQ(Game()->levelCompletedCount, 1);

    const int chosen = selector->OfferedLevel(1).buildIndex;
    TakeTheFreeLevel();
    EXPECT_EQ(LevelInPlay(), chosen);
    EXPECT_EQ(CurrentScreen(), Game()->GUI.Get());
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
    EXPECT_EQ(Save()->levelIndex, chosen);
}

// The first level of a run never counts; then every second level entered from the
// level-completed screen opens on a perk screen, three times a run at most.
TEST_F(RunLevelsTest, APerkScreenComesOnEverySecondChoiceThreeTimesARun)
{
    StartARun();
    std::vector<int> perkLevels;
    // The run's levels are counted from 1, so the first pass enters level 2. Passes 2, 4, 6 and 8
    // find the HUD and move on; level 9 would be next in the rhythm of 3, 5 and 7, and its absence
    // from the list shows the limit of three.
    for (int level = 2; level <= 9; ++level) {
        CompleteTheLevel();
        const slowfire::LevelSelector* selector = Game()->levelSelector.Get();
        const int chosen = selector->OfferedLevel(1).buildIndex;
        // Pressed directly so that a perk screen, if one comes, is still open when it is looked
        // for below.
        selector->buttons[1]->onClick.Invoke();
        ASSERT_TRUE(StepUntil([&] { return LevelInPlay() == chosen; }));
        Frames(2);
        if (CurrentScreen() != Game()->perkScreen.Get())
            continue;
        perkLevels.push_back(level);
        Game()->perkScreen->GetComponentInChildren<engine::Button>()->onClick.Invoke();
        Frames(2);
        EXPECT_EQ(CurrentScreen(), Game()->GUI.Get()) << "the level goes on once a perk is taken";
    }
    EXPECT_EQ(perkLevels, (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(Save()->perkUnlockCount, 3);
}

TEST_F(RunLevelsTest, TheReturnToTheHeadquartersKeepsTheRunAndItsExitGoesOnWithTheFreeLevel)
{
    StartARun();
    CompleteTheLevel();
    // Remembered before leaving, since the headquarters' exit must lead to this very offer
    // although no button was pressed.
    const int free = Game()->levelSelector->OfferedLevel(1).buildIndex;
    Game()->ExitToHQ();
    ASSERT_TRUE(StepUntil([&] { return LevelInPlay() == kHeadquarters; }));
    EXPECT_EQ(Game()->levelCompletedCount, 1);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
    WalkIntoTheExit();
    ASSERT_TRUE(StepUntil([&] { return LevelInPlay() == free; }));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the headquarters is recorded as no completed level";
}

// Every enemy death sounds the kill, on the controller's own source (the headquarters' enemies).
TEST_F(RunLevelsTest, AnEnemysDeathPlaysTheKillSoundOnTheControllersSource)
{
    ASSERT_EQ(LevelInPlay(), kHeadquarters);
    slowfire::EnemyHealth* enemy = nullptr;
    // Only enemies of the scene at index 1 count. The loop keeps the last match, as any one of
    // them will do.
    for (slowfire::EnemyHealth* candidate : world.FindObjectsOfType<slowfire::EnemyHealth>())
        if (candidate->gameObject().scene() == world.scenes().GetSceneAt(1))
            enemy = candidate;
    ASSERT_NE(enemy, nullptr) << "the headquarters has enemies";
    // One more than the current health makes a single hit deadly: an enemy with 50 left takes 51.
    enemy->TakeDamage(enemy->currentHealth + 1.0f, 0.0f, engine::Vector3::zero());
    const engine::AudioSource* source = Game()->audioSource.Get();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "kill");
    EXPECT_EQ(slowfire::AudioManager::Instance()->currentSoundName, "kill");
}

// The crowd controller's level-change flag is down once each level has loaded.
TEST_F(RunLevelsTest, EachLevelsLoadClearsTheCrowdsLevelChange)
{
    StartARun();
    slowfire::EnemyCrowndController* crowd = slowfire::EnemyCrowndController::Instance();
    ASSERT_NE(crowd, nullptr);
    // Raised by hand, so the final check cannot pass merely because the flag was never up.
    crowd->changingLevel = true;
    CompleteTheLevel();
    TakeTheFreeLevel();
    EXPECT_FALSE(crowd->changingLevel);
}

} // namespace
