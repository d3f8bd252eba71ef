#pragma once
#include "FrameDrawer.h"
#include "Game.h"

#include "platform/gfx/GameWindow.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace app_testing {

// A game drawn in a window of a private Xvfb, as the window loop draws it, on a data folder
// of its own.
class GameInWindow {
public:
    GameInWindow(int seed, int width, int height)
        : game(seed, folder.path(), slowfire::SoundOutput::Silent), width_(width), height_(height)
    {
    }

    // Opens the window, loads the game and readies its drawing, at the window's size.
    void Open(const char* title);
    // Draws a frame and reads it back, top row first.
    void Draw();

    testing_support::VirtualDisplay display;
    engine::GameWindow window;
    slowfire::FrameDrawer drawer;
    testsupport::TempFolder folder; // the data folder
    slowfire::Game game;
    std::vector<uint8_t> pixels;

private:
    int width_;
    int height_;
};

// The game in a window, started at the headquarters as a player past the tutorial reaches it.
class WindowedGameTest : public ::testing::Test, protected GameInWindow {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    WindowedGameTest() : GameInWindow(5, kWidth, kHeight) {}

    void SetUp() override;
    void Play(float seconds);
};

} // namespace app_testing
