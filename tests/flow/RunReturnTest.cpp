#include "RunFixture.h"

#include "analytics/AnalyticsEventManager.h"
#include "audio/AudioManager.h"
#include "enemies/EnemyCrowndController.h"
#include "levels/LevelLoader.h"
#include "signals/GameManagerSignals.h"
#include "time/TimeManager.h"

#include <string>

using namespace flow_tests;
using slowfire::SaveTemplate;

namespace {

constexpr int kStartScreen = 1;

class RunReturnTest : public RunTest {
protected:
    // The pause menu's way back to the title (after its fade), then PLAY again.
    void BackToTheTitleAndIntoTheGame()
    {
        slowfire::UIManager::Instance()->LoadScene(kStartScreen);
        ASSERT_TRUE(StepUntil([&] { return world.scenes().GetSceneByBuildIndex(kStartScreen) != nullptr; }));
        Frames(2);
        EXPECT_FALSE(Game()->gameInitialized);
        EXPECT_FALSE(Game()->player->activeSelf()) << "the rig is hidden with the title";
        PlayButton()->onClick.Invoke();
        ASSERT_TRUE(StepUntil([&] { return LevelInPlay() >= 0; }));
        Frames(2);
    }
    template <class T>
    int Count()
    {
        return static_cast<int>(world.FindObjectsOfType<T>(true).size());
    }
};

// The persistent objects outlive the title, and the game scene's copies of them go at once:
// one of each, and the controller's references all lead to live objects.
TEST_F(RunReturnTest, StartGameStartGameLeavesOneOfEachPersistentObject)
{
    WriteSave([](SaveTemplate& s) { s.tutorialCompleted = 1; });
    StartTheGame();
    const slowfire::GameManager* game = Game();
    BackToTheTitleAndIntoTheGame();
    BackToTheTitleAndIntoTheGame();
    EXPECT_EQ(Game(), game);
    EXPECT_EQ(Count<slowfire::GameManager>(), 1);
    EXPECT_EQ(Count<slowfire::UIManager>(), 1);
    EXPECT_EQ(Count<slowfire::AudioManager>(), 1);
    EXPECT_EQ(Count<slowfire::PlayerHealth>(), 1);
    EXPECT_EQ(Count<slowfire::EnemyCrowndController>(), 1);
    EXPECT_EQ(Count<slowfire::LevelSelector>(), 1);
    EXPECT_EQ(Count<slowfire::PlayerRig>(), 1);
    EXPECT_EQ(LevelInPlay(), kHeadquarters);
    EXPECT_TRUE(Game()->player->activeSelf());
    for (const bool live : {static_cast<bool>(Game()->levelSelector), static_cast<bool>(Game()->levelLoader),
                            static_cast<bool>(Game()->timeManager), static_cast<bool>(Game()->GUI),
                            static_cast<bool>(Game()->LevelCompleted), static_cast<bool>(Game()->analyticsEventManager)})
        EXPECT_TRUE(live);
    StartARun();
    CompleteTheLevel();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A second controller (the game scene loaded once more) goes without dispatching anything.
TEST_F(RunReturnTest, ASecondGameSceneDoesNotSendThePlayerAnywhere)
{
    WriteSave([](SaveTemplate& s) { s.tutorialCompleted = 1; });
    StartTheGame();
    StartARun();
    const int level = LevelInPlay();
    ASSERT_NE(content.LoadScene(world, "Game", engine::LoadSceneMode::Additive), nullptr);
    Frames(6);
    EXPECT_EQ(Count<slowfire::GameManager>(), 1);
    EXPECT_EQ(Game()->currentLevelSceneIndex(), level);
    EXPECT_EQ(world.scenes().GetSceneByBuildIndex(kHeadquarters), nullptr) << "no headquarters loaded again";
}

// Once gone, the tutorial's objects stay gone: later game-scene loads destroy nothing more,
// and a shown object destroyed meanwhile is not brought back.
TEST_F(RunReturnTest, WhatIsGoneStaysGoneAcrossAReturnToTheTitle)
{
    WriteSave([](SaveTemplate& s) { s.tutorialCompleted = 1; });
    StartTheGame();
    Seconds(0.2f);
    EXPECT_FALSE(Game()->tutorialManager) << "a finished tutorial's objects go";
    EXPECT_FALSE(Game()->tutorialScreen);
    engine::GameObject* sign = world.CreateGameObject("Sign");
    world.DontDestroyOnLoad(sign);
    Game()->objectToDeactivate.push_back(sign);
    world.Destroy(sign);
    BackToTheTitleAndIntoTheGame();
    Seconds(0.2f);
    EXPECT_EQ(world.Find("Sign"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The UI set up for the first ready level even when it subscribes after that news.
TEST_F(RunTest, AUiThatComesLateStillSetsItselfUp)
{
    slowfire::GameManagerSignals::initializeUI.Raise(true);
    world.BeginBuild();
    engine::GameObject* root = world.CreateGameObject("LateUI");
    auto* ui = root->AddComponent<slowfire::UIManager>();
    engine::GameObject* hud = world.CreateGameObject("HUD");
    hud->transform().SetParent(&root->transform());
    auto* screen = hud->AddComponent<slowfire::UIScreen>();
    ui->GUIScreen = hud;
    world.EndBuild();
    EXPECT_TRUE(ui->isTutorialDone);
    EXPECT_EQ(ui->CurrentScreen(), screen) << "the HUD came up";
}

} // namespace
