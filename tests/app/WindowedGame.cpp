#include "WindowedGame.h"

#include "HeadquartersStart.h"
#include "SavedGame.h"

#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"

#include <cmath>
#include <cstdlib>

namespace app_testing {

void WindowedGameTest::SetUp()
{
    ASSERT_TRUE(display.running()) << display.error();
    setenv("DISPLAY", display.name().c_str(), 1);
    ASSERT_TRUE(window.Open(::testing::UnitTest::GetInstance()->current_test_info()->name(), kWidth, kHeight));
    WriteSaveWithTutorialDone(folder.path());
    ASSERT_TRUE(game.Load());
    ASSERT_TRUE(drawer.Initialize(&game.content()));
    game.SetScreenSize(kWidth, kHeight);
    ASSERT_TRUE(PlayToTheHeadquarters(game));
}

void WindowedGameTest::Play(float seconds)
{
    for (int i = 0; i < static_cast<int>(std::lround(seconds / slowfire::Game::kFrameSeconds)); ++i)
        game.Step(slowfire::Game::kFrameSeconds);
}

void WindowedGameTest::Draw()
{
    drawer.Draw(game.world(), window);
    window.ReadPixels(pixels);
}

} // namespace app_testing
