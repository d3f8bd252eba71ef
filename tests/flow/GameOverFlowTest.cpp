/*
 * Plays a death and a restart in a small world built by hand, with no content folder or save
 * behind it. The constructor wires the controller to its clock and screens and steps one frame, so
 * a test begins with the HUD up. It then hurts the player, steps a fixed number of frames and
 * reads the current screen, the time scale and the health.
 */
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerHealth.h"
#include "time/TimeManager.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

namespace {

using slowfire::GameManager;

constexpr float kFrame = 1.0f / 60.0f;

// The run's end in the range: the game controller, the time manager, the HUD and the
// game-over screen, and the player's health.
class GameOverFlowTest : public testing::Test {
protected:
    GameOverFlowTest()
    {
        world.BeginBuild();
        time = world.CreateGameObject("Time")->AddComponent<slowfire::TimeManager>();
        engine::GameObject* root = world.CreateGameObject("UI");
        root->AddComponent<engine::Canvas>();
        ui = root->AddComponent<slowfire::UIManager>();
        hud = AddScreen(*root, "HUD");
        gameOver = AddScreen(*root, "GameOver");
        ui->GUIScreen = &hud->gameObject();
        game = world.CreateGameObject("Game")->AddComponent<GameManager>();
        game->timeManager = time;
        game->GUI = &hud->gameObject();
        game->GameOverScreen = &gameOver->gameObject();
        player = world.CreateGameObject("Player")->AddComponent<slowfire::PlayerHealth>();
        world.EndBuild();
        world.Step(kFrame);
    }

    slowfire::UIScreen* AddScreen(engine::GameObject& root, const char* name)
    {
        engine::GameObject* object = world.CreateGameObject(name);
        object->transform().SetParent(&root.transform(), false);
        object->AddComponent<engine::RectTransform>();
        // Made inactive before it gets its UIScreen, so neither screen's object is active until
        // something shows it.
        object->SetActive(false);
        return object->AddComponent<slowfire::UIScreen>();
    }

    // The added half rounds to the nearest frame: 1.8 s is 108 frames, where plain truncation
    // could give 107 if the quotient fell just below.
    void Seconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    engine::World world;
    slowfire::TimeManager* time = nullptr;
    slowfire::UIManager* ui = nullptr;
    slowfire::UIScreen* hud = nullptr;
    slowfire::UIScreen* gameOver = nullptr;
    GameManager* game = nullptr;
    slowfire::PlayerHealth* player = nullptr;
};

TEST_F(GameOverFlowTest, TheHudComesUpOnTheFirstFrame)
{
    EXPECT_EQ(ui->CurrentScreen(), hud);
}

TEST_F(GameOverFlowTest, DeathShowsTheGameOverScreenTwoSecondsLaterAndRestartBringsThePlayerBack)
{
    player->TakeDamage(150.0f, 0.0f, engine::Vector3::zero());
    // The two waits, 108 and then 24 frames, put the checks at 1.8 s and 2.2 s, either side of the
    // two-second delay.
    Seconds(1.8f);
    EXPECT_EQ(ui->CurrentScreen(), hud);
    Seconds(0.4f);
    EXPECT_EQ(ui->CurrentScreen(), gameOver);
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.6f);
    // Set by hand, so the zero below can only come from the restart.
    game->levelCompletedCount = 3;
    game->RestartGame();
    EXPECT_EQ(ui->CurrentScreen(), hud);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
    EXPECT_FALSE(player->isDead);
    EXPECT_FLOAT_EQ(player->currentHealth, 100.0f);
    EXPECT_EQ(game->levelCompletedCount, 0);
}

} // namespace
