/*
 * Brings up a real game window on a private display and lets tests draw and read back its frames.
 * Open must succeed before Draw, and the fixture first writes the save that Load is to find.
 */
#include "WindowedGame.h"

#include "HeadquartersStart.h"
#include "SavedGame.h"

#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"

#include <cmath>
#include <cstdlib>

namespace app_testing {

void GameInWindow::Open(const char* title)
{
    ASSERT_TRUE(display.running()) << display.error();
    // The window connects to the display named here, so this has to come before it opens.
    setenv("DISPLAY", display.name().c_str(), 1);
    ASSERT_TRUE(window.Open(title, width_, height_));
    ASSERT_TRUE(game.Load());
    ASSERT_TRUE(drawer.Initialize(&game.content()));
    game.SetScreenSize(width_, height_);
}

void GameInWindow::Draw()
{
    drawer.Draw(game.world(), window);
    window.ReadPixels(pixels);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width_) * height_ * 4);
}

void WindowedGameTest::SetUp()
{
    WriteSaveWithTutorialDone(folder.path());
    ASSERT_NO_FATAL_FAILURE(Open(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    ASSERT_TRUE(PlayToTheHeadquarters(game));
}

void WindowedGameTest::Play(float seconds)
{
    // Rounding keeps a quotient just under a whole number from losing a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / slowfire::Game::kFrameSeconds)); ++i)
        game.Step(slowfire::Game::kFrameSeconds);
}

} // namespace app_testing
