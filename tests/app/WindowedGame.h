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

// The game drawn in a window of a private Xvfb, as the window loop draws it, started at the
// headquarters as a player past the tutorial reaches it.
class WindowedGameTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override;
    void Play(float seconds);
    // Draws a frame and reads it back, top row first.
    void Draw();

    testing_support::VirtualDisplay display;
    engine::GameWindow window;
    slowfire::FrameDrawer drawer;
    testsupport::TempFolder folder; // the data folder
    slowfire::Game game{5, folder.path(), slowfire::SoundOutput::Silent};
    std::vector<uint8_t> pixels;
};

} // namespace app_testing
