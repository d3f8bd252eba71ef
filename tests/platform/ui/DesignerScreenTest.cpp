/*
 * Loads a control screen from fixture data and plays it with scripted touches, checking that the
 * stick and the fire button reach Input and that the slider and the pause button reach Game. The
 * results are read after the world has been stepped. Positions are written in units of a 1920 x
 * 1080 canvas and scaled to the 1280 x 720 screen.
 */
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Screen.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What the screen's callbacks reach.
class Game final : public Component {
public:
    int pauses = 0;
    // Starts at a value the test does not expect, so a slider that never calls in cannot pass.
    float sensitivity = -1.0f;
    void Pause() { ++pauses; }
    void SetSensitivity(float value) { sensitivity = value; }
};

// A control screen written as designer data: loaded through the content library with the
// game's registered types, then played with scripted fingers.
class DesignerScreenTest : public ::testing::Test {
protected:
    DesignerScreenTest()
    {
        content.types.AddComponent<Game>().Operation("Pause", &Game::Pause).Operation("SetSensitivity", &Game::SetSensitivity);
        screen.SetResolution(1280, 720);
        // Needs Game and its operations registered first. A fatal assertion cannot be used in a
        // constructor, so a failed load is only reported here and the test's own null check on
        // game does the stopping.
        EXPECT_TRUE(content.Load(testsupport::FixtureFolder("ui"))) << content.lastError();
        EXPECT_NE(content.LoadScene(world, "Controls"), nullptr) << content.lastError();
        game = world.FindObjectOfType<Game>();
    }

    testsupport::ContentFixture content;
    World world;
    Screen& screen = Screen::Ensure(world);
    ScriptedInput script{world};
    Input& input = script.input();
    EventSystem& events = EventSystem::Ensure(world);
    Game* game = nullptr;
};

TEST_F(DesignerScreenTest, ButtonsSliderAndJoystickFromDataAnswerScriptedFingers)
{
    ASSERT_NE(game, nullptr);
    // The height gives the same 2/3, 720 / 1080, so one factor serves both axes.
    const float k = 1280.0f / 1920.0f; // pixels per canvas unit
    const Vector2 stickCentre = Vector2{250, 250} * k;

    script.TouchDown(1, stickCentre + Vector2{75, 0} * k); // half right
    script.TouchDown(2, Vector2{1920 - 225, 225} * k);
    world.StepFrames(2, kFrame);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_TRUE(input.GetButton("Fire"));
    script.TouchUp(1);
    script.TouchUp(2);
    world.StepFrames(2, kFrame);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);

    script.TouchDown(3, Vector2{960 + 200, 1080 - 225} * k); // three quarters along the slider
    world.Step(kFrame);
    script.TouchUp(3);
    world.Step(kFrame);
    EXPECT_NEAR(game->sensitivity, 30.0f, 1e-3f);

    script.TouchDown(4, Vector2{1920 - 70, 1080 - 70} * k);
    world.Step(kFrame);
    script.TouchUp(4);
    world.Step(kFrame);
    // Exactly one: the three earlier touches must not have reached the pause button.
    EXPECT_EQ(game->pauses, 1);
}

} // namespace
} // namespace engine
