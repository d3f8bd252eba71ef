#include "RunFixture.h"

#include "core/IntVariable.h"
#include "enemies/EnemyHealth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "progression/CurrencyManager.h"
#include "ui/Message.h"

#include <string>
#include <vector>

using namespace flow_tests;
using slowfire::GameManager;
using slowfire::SaveTemplate;

namespace {

class RunGameOverTest : public RunTest {
protected:
    void SetUp() override
    {
        WriteSave([](SaveTemplate& s) { s.tutorialCompleted = 1; });
        StartTheGame();
    }
    // Two levels into a run, playing the third.
    void PlayARun()
    {
        StartARun();
        CompleteTheLevel();
        TakeTheFreeLevel();
    }
    slowfire::IntVariable* InRun() const { return content.Find<slowfire::IntVariable>("InRun"); }

    // Who heard of the death, in order, and what the run's tally read then.
    struct Hearing {
        std::vector<std::string> lines;
        const slowfire::IntVariable* easyDone = nullptr;
        void Score() { lines.push_back("score:" + std::to_string(easyDone->RuntimeValue)); }
        void Over() { lines.push_back("over:" + std::to_string(easyDone->RuntimeValue)); }
    };
};

TEST_F(RunGameOverTest, ADeathShowsTheGameOverScreenTwoSecondsLaterAndResetsTheSavedRun)
{
    PlayARun();
    const int level = LevelInPlay();
    KillThePlayer();
    EXPECT_TRUE(Game()->gameOverPending());
    Seconds(1.9f);
    EXPECT_EQ(CurrentScreen(), Game()->GUI.Get());
    EXPECT_EQ(Save()->levelIndex, level) << "not yet";
    Seconds(0.2f);
    EXPECT_EQ(CurrentScreen(), Game()->GameOverScreen.Get());
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.6f);
    EXPECT_EQ(InRun()->RuntimeValue, 0);
    EXPECT_EQ(Save()->levelIndex, 0) << "the save holds no run";
    EXPECT_EQ(Game()->deathCounter, 1);
    EXPECT_EQ(content.Find<slowfire::IntVariable>("FreeLevelIndex")->RuntimeValue, 0);
    // The screen was never open before this first game over, and still shows the run.
    const slowfire::UIScreen* screen = Game()->GameOverScreen.Get();
    EXPECT_EQ(screen->transform().Find("Score")->gameObject().GetComponent<engine::Text>()->text, "1");
    EXPECT_EQ(screen->transform().Find("HighscoreTitle")->gameObject().GetComponent<engine::Text>()->text,
              "New highscore !");
}

// A paid revive goes on in the same level, and the save holds the run again: a kill after it
// does not lose the run.
TEST_F(RunGameOverTest, AReviveGoesOnInTheLevelWithFullHealthAndWritesTheRunBack)
{
    PlayARun();
    const int level = LevelInPlay();
    const int completed = Save()->levelCompletedInSession;
    KillThePlayer();
    Seconds(2.1f);
    Game()->ContinueGame();
    EXPECT_EQ(CurrentScreen(), Game()->GUI.Get());
    EXPECT_EQ(LevelInPlay(), level);
    EXPECT_FALSE(slowfire::PlayerHealth::Instance()->isDead);
    EXPECT_FLOAT_EQ(slowfire::PlayerHealth::Instance()->currentHealth, slowfire::PlayerHealth::Instance()->maxHealth);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
    EXPECT_EQ(InRun()->RuntimeValue, 1);
    EXPECT_EQ(slowfire::Message::Instance()->textUI->text, "BACK IN THE FIGHT");
    Save()->Flush();
    slowfire::SaveTemplate reread;
    engine::DataFolder again(temp.path());
    reread.UseDataFolder(again);
    reread.Load(false);
    EXPECT_EQ(reread.levelIndex, level);
    EXPECT_EQ(reread.levelCompletedInSession, completed);
    EXPECT_EQ(Game()->levelCompletedCount, 1);
}

TEST_F(RunGameOverTest, ARestartGoesBackToTheHeadquartersWithAFreshRun)
{
    PlayARun();
    KillThePlayer();
    Seconds(2.1f);
    Game()->RestartGame();
    ASSERT_TRUE(StepUntil([&] { return LevelInPlay() == kHeadquarters; }));
    EXPECT_EQ(CurrentScreen(), Game()->GUI.Get());
    EXPECT_EQ(Game()->levelCompletedCount, 0);
    EXPECT_EQ(Game()->perkScreensShown(), 0);
    EXPECT_FALSE(Game()->gameOverPending());
    EXPECT_FALSE(slowfire::PlayerHealth::Instance()->isDead);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
    EXPECT_EQ(content.Find<slowfire::IntVariable>("EasyLevelCompleted")->RuntimeValue, 0);
    StartARun();
    EXPECT_EQ(Save()->levelIndex, LevelInPlay()) << "a new run with a first level";
}

// A death in the exit zone is a death: the level is not completed, the game over runs its course.
TEST_F(RunGameOverTest, ADeathInTheExitZoneEndsTheRunAndCompletesNothing)
{
    PlayARun();
    const int level = LevelInPlay();
    int overs = 0;
    GameManager::onGameOver.Add(&overs, [&overs] { ++overs; });
    KillThePlayer();
    KillThePlayer();
    WalkIntoTheExit();
    Seconds(2.1f);
    EXPECT_EQ(overs, 1) << "once per death";
    EXPECT_EQ(LevelInPlay(), level) << "the level is still there";
    EXPECT_EQ(Game()->levelCompletedCount, 1);
    EXPECT_EQ(CurrentScreen(), Game()->GameOverScreen.Get());
    EXPECT_EQ(InRun()->RuntimeValue, 0);
    EXPECT_EQ(Save()->levelIndex, 0);
    GameManager::onGameOver.RemoveAll(&overs);
}

// The readers of the run's tally hear of a death first, whoever subscribed first; the tally is
// cleared only when a new run starts.
TEST_F(RunGameOverTest, TheRunsTallyIsReadAtGameOverAndClearedAtTheRestart)
{
    StartARun();
    CompleteTheLevel();
    TakeTheFreeLevel();
    Hearing hearing;
    hearing.easyDone = content.Find<slowfire::IntVariable>("EasyLevelCompleted");
    GameManager::onGameOver.Add(&hearing, &Hearing::Over);
    GameManager::onGameOverScore.Add(&hearing, &Hearing::Score);
    const std::string tally = std::to_string(hearing.easyDone->RuntimeValue);
    ASSERT_EQ(tally, "1");
    KillThePlayer();
    Seconds(2.1f);
    EXPECT_EQ(hearing.lines, (std::vector<std::string>{"score:" + tally, "over:" + tally}));
    EXPECT_EQ(hearing.easyDone->RuntimeValue, 1) << "kept while a revive may come";
    Game()->RestartGame();
    Frames(1);
    EXPECT_EQ(hearing.easyDone->RuntimeValue, 0);
    GameManager::onGameOver.RemoveAll(&hearing);
    GameManager::onGameOverScore.RemoveAll(&hearing);
}

// The game-over screen pays the run's levels by their difficulty, from the tally the level
// selector keeps.
TEST_F(RunGameOverTest, TheGameOverScreenPaysNetcoinsForTheLevelsOfTheRun)
{
    StartARun();
    CompleteTheLevel();
    TakeTheFreeLevel();
    ASSERT_EQ(content.Find<slowfire::IntVariable>("EasyLevelCompleted")->RuntimeValue, 1);
    const int perEasyLevel = content.Find<slowfire::IntVariable>("EasyLevelReward")->InitialValue;
    const int before = slowfire::CurrencyManager::GetQuantity("igc_netcoin");
    KillThePlayer();
    Seconds(2.1f);
    EXPECT_EQ(slowfire::CurrencyManager::GetQuantity("igc_netcoin"), before + perEasyLevel);
    EXPECT_EQ(world.Find("Reward")->GetComponent<engine::Text>()->text, std::to_string(perEasyLevel));
}

// The revive's sweep kills every enemy and passes over what is tagged as one without a health
// of its own (a hit box).
TEST_F(RunGameOverTest, TheRevivesSweepKillsTheEnemiesAndPassesOverTheirHitBoxes)
{
    std::vector<slowfire::EnemyHealth*> enemies = world.FindObjectsOfType<slowfire::EnemyHealth>();
    ASSERT_FALSE(enemies.empty()) << "the range has enemies";
    engine::GameObject* hitBox = world.CreateGameObject("HitBox");
    hitBox->SetTag(GameManager::kEnemyTag);
    hitBox->AddComponent<engine::BoxCollider>();
    for (slowfire::EnemyHealth* enemy : enemies)
        enemy->gameObject().SetTag(GameManager::kEnemyTag);
    KillThePlayer();
    Seconds(2.1f);
    Game()->ContinueGame();
    for (slowfire::EnemyHealth* enemy : enemies)
        EXPECT_TRUE(enemy->isDead) << enemy->gameObject().name();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
