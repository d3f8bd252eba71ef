#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHeight = 720;

// Real SDL events through the window's input source, with the rule that a click in the left
// half of the window is "in the view".
class SdlInputSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        source.SetWindowSize(1280, kHeight);
        source.capturesClick = Delegate<bool(Vector2)>::Bind(this, &SdlInputSourceTest::InTheView);
    }
    bool InTheView(Vector2 point) { return point.x < 640.0f; }

    void Click(int x, int y, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        source.HandleEvent(&e);
    }
    void Move(int x, int y, int dx, int dy)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        source.HandleEvent(&e);
    }
    void Key(SDL_Keycode key)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        source.HandleEvent(&e);
        e.type = SDL_KEYUP;
        source.HandleEvent(&e);
    }

    World world;
    SdlInputSource source{world};
    Input& input = Input::Ensure(world);
};

TEST_F(SdlInputSourceTest, AClickInTheViewCapturesTheMouseAndEscFreesIt)
{
    ASSERT_FALSE(source.mouseCaptured());
    Move(100, 100, 40, 0);
    world.Step(kFrame);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "a free mouse turns nothing";

    // A click on a button (the right half) presses it as a finger and captures nothing.
    Click(1000, 600, true);
    world.Step(kFrame);
    EXPECT_FALSE(source.mouseCaptured());
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(1000, kHeight - 600));
    Click(1000, 600, false);
    world.Step(kFrame);

    // A click in the view captures the mouse and does nothing else.
    Click(300, 300, true);
    Click(300, 300, false);
    world.Step(kFrame);
    EXPECT_TRUE(source.mouseCaptured());
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetButton("Fire"));

    Move(300, 300, 40, 0);
    Click(300, 300, true);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 4.0f);
    EXPECT_TRUE(input.GetButtonDown("Fire"));
    Click(300, 300, false);

    Key(SDLK_ESCAPE);
    world.Step(kFrame);
    EXPECT_FALSE(source.mouseCaptured());
    Move(300, 300, 40, 0);
    world.Step(kFrame);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

} // namespace
} // namespace engine
