#include "FrameDrawer.h"
#include "Game.h"
#include "HeadquartersStart.h"
#include "SavedGame.h"

#include "platform/core/World.h"
#include "platform/gfx/GameWindow.h"
#include "platform/render/Camera.h"
#include "player/PlayerRig.h"
#include "signals/EnemyProjectileSignals.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

// The game drawn in a window of a private Xvfb, as the window loop draws it.
namespace {

using slowfire::Game;
using testsupport::TempFolder;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class FeelWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.running()) << display.error();
        setenv("DISPLAY", display.name().c_str(), 1);
        ASSERT_TRUE(window.Open("FeelWindowTest", kWidth, kHeight));
        ASSERT_TRUE(drawer.Initialize());
        app_testing::WriteSaveWithTutorialDone(folder.path());
        ASSERT_TRUE(game.Load());
        game.SetScreenSize(kWidth, kHeight);
        ASSERT_TRUE(app_testing::PlayToTheHeadquarters(game));
    }

    void Play(float seconds)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / Game::kFrameSeconds)); ++i)
            game.Step(Game::kFrameSeconds);
    }

    // Draws a frame and reads it back, top row first.
    void Draw()
    {
        drawer.Draw(game.world(), window);
        window.ReadPixels(pixels);
    }

    // Pixels of the damage arrows' red in the rows from y0 to y1 (top row 0).
    int RedPixels(int y0, int y1) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
                count += pixels[i] > 180 && pixels[i + 1] < 70 && pixels[i + 2] < 70 ? 1 : 0;
            }
        return count;
    }

    testing_support::VirtualDisplay display;
    engine::GameWindow window;
    slowfire::FrameDrawer drawer;
    TempFolder folder; // the data folder
    Game game{5, folder.path(), slowfire::SoundOutput::Silent};
    std::vector<uint8_t> pixels;
};

TEST_F(FeelWindowTest, AHitFromBehindDrawsARedArrowBelowTheCrosshair)
{
    Play(0.5f);
    Draw();
    const int before = RedPixels(kHeight / 2 + 40, kHeight / 2 + 120);

    const engine::Transform& eye = game.world().FindObjectOfType<slowfire::PlayerRig>()->camera->transform();
    slowfire::EnemyProjectileSignals::OnPlayerHit.Raise(eye.position() - eye.forward() * 6.0f);
    Play(0.1f);
    Draw();
    EXPECT_GT(RedPixels(kHeight / 2 + 40, kHeight / 2 + 120) - before, 200); // the arrow, below
    EXPECT_EQ(RedPixels(kHeight / 2 - 120, kHeight / 2 - 40), 0);           // and nothing above
}

} // namespace
