/*
 * Feeds touches, buttons, axes and desktop key and mouse events into an Input and checks what a
 * game would read on the frames that follow. What is fed becomes readable only after the next
 * world step, so the tests feed, step and then read, and that order matters. ScriptedInput and, in
 * the second fixture, DesktopBindings both end in the same Input. Presses, releases and touch
 * phases last a set number of frames, so one step more or less shifts every later expectation.
 */
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/input/DesktopBindings.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Frame counts below turn into seconds by this: 60 idle frames make one second, 20 make a third of
// one.
constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public testing::Test {
protected:
    // The order of these members matters: the script is built on the world and the input is taken
    // from the script, so the world has to be constructed first and destroyed last.
    World world;
    ScriptedInput script{world};
    Input& input = script.input();

    // The three reads of one button on one frame, compared as a whole so a wrong flag cannot hide
    // behind a right one. In the order held, down, up, a fresh press is {true, true, false}.
    struct ButtonFrame {
        bool held, down, up;
        bool operator==(const ButtonFrame&) const = default;
    };
    // Spends a frame before it reads, even where the caller drops the result. To look at two
    // buttons on the same frame, step the world once and call the getters directly.
    ButtonFrame Step(std::string_view button)
    {
        world.Step(kFrame);
        return {input.GetButton(button), input.GetButtonDown(button), input.GetButtonUp(button)};
    }
};

TEST_F(InputTest, ScriptedTouchGoesThroughBeganMovedStationaryEnded)
{
    script.TouchDown(3, {100, 200});
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 200));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2());

    // The delta runs from the position of the frame before: (110, 195) less (100, 200) is (10,
    // -5). With nothing fed on the next frame the touch stays listed, as Stationary with a zero
    // delta.
    script.TouchMove(3, {110, 195});
    world.Step(kFrame);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(10, -5));

    world.Step(kFrame);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2());

    // A move and a lift in the same gap share one frame: the phase reads Ended, but the last
    // motion is kept, 120 - 110 = 10. The touch is still listed on that frame and leaves on the
    // next.
    script.TouchMove(3, {120, 195});
    script.TouchUp(3);
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(10, 0));

    world.Step(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TouchThatBeginsAndEndsBetweenFramesReadsBeganThenEnded)
{
    // Both events arrive before a single step, yet they are spread over two frames. A game that
    // polls once a frame and waits for Began would otherwise miss a quick tap.
    script.TouchDown(1, {5, 5});
    script.TouchUp(1);
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    world.Step(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TouchesKeepTheOrderTheyBeganAndCancelReadsCanceled)
{
    // Finger 7 goes down a frame before finger 2, so it holds index 0 although its id is larger.
    // The index is the order of arrival, not of ids.
    script.TouchDown(7, {1, 1});
    world.Step(kFrame);
    script.TouchDown(2, {9, 9});
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    // A canceled touch is listed for one more frame, then the list closes up and finger 2 slides
    // from index 1 to 0. An index is therefore good for one frame only; the finger id is what
    // lasts.
    script.TouchCancel(7);
    world.Step(kFrame);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, FingerLiftedAndPutDownAgainBetweenFramesEndsThenBeginsAgain)
{
    script.TouchDown(1, {0, 0});
    world.Step(kFrame);
    // Both touches are fed as finger 1 and share a frame: the old one ends at index 0 while the
    // new one begins at index 1. The new press is not folded into the old touch, which would read
    // as a jump of 50.
    script.TouchUp(1);
    script.TouchDown(1, {50, 0});
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).position, Vector2(50, 0));
}

TEST_F(InputTest, QuickTapsNearEachOtherCountUpAndSlowOnesStartAgain)
{
    // The tap is pressed and lifted before one step, so it reads Began on that frame. The idle
    // frames before it also let the previous tap play out its Ended frame and leave the list,
    // which makes index 0 the new tap.
    const auto tapCountOfTapAfter = [this](int idleFrames, Vector2 at) {
        world.StepFrames(idleFrames, kFrame);
        script.TouchDown(1, at);
        script.TouchUp(1);
        world.Step(kFrame);
        return input.GetTouch(0).tapCount;
    };
    // Each call is judged against the tap before it, so their order matters. The second comes
    // about 0.17 seconds later and 2 units away and counts up; the last is quick as well, but 288
    // units away, so it starts again at 1.
    EXPECT_EQ(tapCountOfTapAfter(0, {10, 10}), 1);
    EXPECT_EQ(tapCountOfTapAfter(10, {12, 10}), 2);
    EXPECT_EQ(tapCountOfTapAfter(60, {12, 10}), 1);   // a second later
    EXPECT_EQ(tapCountOfTapAfter(5, {300, 10}), 1);   // far away
}

TEST_F(InputTest, TapCountUsesRealTimeSoItWorksInSlowMotion)
{
    // At this scale the 20 frames are a third of a second of real time but only about 0.017
    // seconds of game time. They also outlast the first tap's two frames, so index 0 is the second
    // tap.
    world.time.timeScale = 0.05f;
    script.TouchDown(1, {10, 10});
    script.TouchUp(1);
    world.StepFrames(20, kFrame);
    script.TouchDown(1, {10, 10});
    world.Step(kFrame);
    EXPECT_EQ(input.GetTouch(0).tapCount, 2);
}

TEST_F(InputTest, VirtualButtonReportsDownAndUpOnExactlyOneFrameEach)
{
    script.PressButton("Fire");
    EXPECT_EQ(Step("Fire"), (ButtonFrame{true, true, false}));
    EXPECT_EQ(Step("Fire"), (ButtonFrame{true, false, false}));
    EXPECT_EQ(Step("Fire"), (ButtonFrame{true, false, false}));
    // On the release frame held is already false while up is true, so code that tests only the
    // held flag stops one frame before the up edge has passed.
    script.ReleaseButton("Fire");
    EXPECT_EQ(Step("Fire"), (ButtonFrame{false, false, true}));
    EXPECT_EQ(Step("Fire"), (ButtonFrame{false, false, false}));
}

TEST_F(InputTest, ButtonTappedBetweenFramesIsDownOnOneFrameAndUpOnTheNext)
{
    // The button is already let go when the frame is stepped, yet it reads as held for that frame;
    // the release waits for the next one, as with a quick touch.
    script.TapButton("Reload");
    EXPECT_EQ(Step("Reload"), (ButtonFrame{true, true, false}));
    EXPECT_EQ(Step("Reload"), (ButtonFrame{false, false, true}));
    EXPECT_EQ(Step("Reload"), (ButtonFrame{false, false, false}));
}

TEST_F(InputTest, ButtonReleasedAndPressedAgainBetweenFramesIsUpThenDown)
{
    script.PressButton("Change Weapon");
    // This step uses up the first press, so the frames read afterwards show only the release and
    // the second press. Those two take a frame each, release first, since one frame showing both
    // could not tell which came last.
    Step("Change Weapon");
    script.ReleaseButton("Change Weapon");
    script.PressButton("Change Weapon");
    EXPECT_EQ(Step("Change Weapon"), (ButtonFrame{false, false, true}));
    EXPECT_EQ(Step("Change Weapon"), (ButtonFrame{true, true, false}));
}

TEST_F(InputTest, ButtonHeldByTwoSourcesStaysHeldUntilBothLetGo)
{
    // Two presses behave like a count of two: the first release leaves the button held with no up
    // edge, and only the second one lets it go. The surplus third release must not produce another
    // up edge.
    script.PressButton("Fire");
    script.PressButton("Fire");
    Step("Fire");
    script.ReleaseButton("Fire");
    EXPECT_EQ(Step("Fire"), (ButtonFrame{true, false, false}));
    script.ReleaseButton("Fire");
    EXPECT_EQ(Step("Fire"), (ButtonFrame{false, false, true}));
    script.ReleaseButton("Fire"); // one release too many changes nothing
    EXPECT_EQ(Step("Fire"), (ButtonFrame{false, false, false}));
}

TEST_F(InputTest, InputFedDuringAFrameIsSeenFromTheNextFrameOn)
{
    world.Step(kFrame);
    // Fed after the step, the press waits, so everything that runs within one frame sees the same
    // state whatever the order it runs in.
    script.PressButton("Fire");
    EXPECT_FALSE(input.GetButton("Fire"));
    EXPECT_FALSE(input.GetButtonDown("Fire"));
}

TEST_F(InputTest, HeldAxisStaysAndDeltaCountsForOneFrame)
{
    // A set value stays until it is changed, while nudges add up and last one frame. Horizontal
    // reads 0.5 + 0.25 = 0.75 and falls back to 0.5; Mouse X reads 2 + 1 = 3 and falls back to 0.
    script.SetAxis("Horizontal", 0.5f);
    script.NudgeAxis("Horizontal", 0.25f);
    script.NudgeAxis("Mouse X", 2.0f);
    script.NudgeAxis("Mouse X", 1.0f);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.75f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.0f);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, UnknownNamesReadZeroAndNewNamesWorkOnceFed)
{
    // Reading an unknown name gives zero or false and does not spoil the name: the first press fed
    // afterwards creates it and gives a normal down edge.
    EXPECT_EQ(input.GetAxis("Jetpack"), 0.0f);
    EXPECT_FALSE(input.GetButton("Jetpack"));
    script.PressButton("Jetpack");
    EXPECT_TRUE(Step("Jetpack").down);
}

TEST_F(InputTest, TooManyControlNamesAreRefusedWithALogLine)
{
    LogCapture log;
    // The capture has to be open before this loop, as the refusals are logged while feeding, one
    // line for each refused name and before any step. The last eight names find no room; "extra
    // 31" is among them only while kMaxControls is from 32 to 39, so these literals depend on it.
    for (int i = 0; i < Input::kMaxControls; ++i)
        script.SetAxis("extra " + std::to_string(i), 1.0f);
    EXPECT_EQ(log.Count("more virtual controls"), 8); // eight standard names were there first
    world.Step(kFrame);
    EXPECT_EQ(input.GetAxis("extra 0"), 1.0f);
    EXPECT_EQ(input.GetAxis("extra 31"), 0.0f);
}

TEST_F(InputTest, EleventhFingerIsIgnoredWithALogLine)
{
    LogCapture log;
    // The loop runs to kMaxTouches inclusive and so puts down one finger more than the list holds.
    // The surplus one is dropped and the earlier ones stay.
    for (int finger = 0; finger <= Input::kMaxTouches; ++finger)
        script.TouchDown(finger, {float(finger), 0});
    world.Step(kFrame);
    EXPECT_EQ(input.touchCount(), Input::kMaxTouches);
    EXPECT_TRUE(log.Contains("more fingers than the touch list holds"));
}

TEST_F(InputTest, PointerReadsLikeThePrimaryMouseButton)
{
    script.PointerDown({40, 60});
    world.Step(kFrame);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Vector2(40, 60));
    // The move and the release share one gap, and the position still follows to (45, 60) on the
    // frame that reports the button going up.
    script.PointerMove({45, 60});
    script.PointerUp();
    world.Step(kFrame);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), Vector2(45, 60));
    EXPECT_FALSE(input.GetMouseButton(7));
}

TEST_F(InputTest, ReleaseAllLiftsFingersButtonsAndAxes)
{
    script.TouchDown(1, {1, 1});
    script.PressButton("Fire");
    script.SetAxis("Vertical", 1.0f);
    world.Step(kFrame);
    // Letting everything go also waits for the next step, so readers get proper endings: the
    // button gives its up edge and the finger reads Canceled rather than Ended, which keeps it
    // apart from a finished tap.
    input.ReleaseAll();
    world.Step(kFrame);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.GetButtonUp("Fire"));
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

class DesktopBindingsTest : public InputTest {
protected:
    // Bound to the base fixture's input, which is ready by then because base members are
    // constructed first.
    DesktopBindings desktop{input};
};

TEST_F(DesktopBindingsTest, WasdHoldTheMoveAxesAndOppositeKeysCancel)
{
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // W is +1 and S -1 on the vertical axis, D +1 and A -1 on the horizontal, so A with D gives 0.
    // Diagonals are not shortened: W with D reads 1 on both axes, not 0.71.
    const Case cases[] = {
        {{Key::W}, 0, 1},          {{Key::S}, 0, -1},           {{Key::A}, -1, 0},
        {{Key::D}, 1, 0},          {{Key::W, Key::D}, 1, 1},     {{Key::A, Key::D}, 0, 0},
        {{Key::Up, Key::Left}, -1, 1},
    };
    for (const Case& c : cases) {
        for (Key key : c.held)
            desktop.KeyDown(key);
        world.Step(kFrame);
        EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(input.GetAxis("Vertical"), c.vertical);
        // Releasing the keys and checking for zero ties a stuck key to the case that caused it
        // instead of letting it leak into the next one.
        for (Key key : c.held)
            desktop.KeyUp(key);
        world.Step(kFrame);
        EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
        EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    }
}

TEST_F(DesktopBindingsTest, KeysHoldTheirButtons)
{
    desktop.KeyDown(Key::R);
    desktop.KeyDown(Key::Q);
    world.Step(kFrame);
    EXPECT_TRUE(input.GetButtonDown("Reload"));
    EXPECT_TRUE(input.GetButtonDown("Change Weapon"));
    // Only R is let go: its button gives the up edge while the one held by Q must stay untouched.
    desktop.KeyUp(Key::R);
    world.Step(kFrame);
    EXPECT_TRUE(input.GetButtonUp("Reload"));
    EXPECT_TRUE(input.GetButton("Change Weapon"));
}

TEST_F(DesktopBindingsTest, EscapeHoldsCancel)
{
    desktop.KeyDown(Key::Escape);
    world.Step(kFrame);
    EXPECT_TRUE(input.GetButtonDown("Cancel"));
    desktop.KeyUp(Key::Escape);
    world.Step(kFrame);
    EXPECT_TRUE(input.GetButtonUp("Cancel"));
}

TEST_F(DesktopBindingsTest, WheelStepTapsChangeWeapon)
{
    // The event shows as a button that is down on one frame and up on the next. A negative step
    // taps as well, and the scroll delta is read between the two steps, on the frame the wheel
    // event belongs to.
    desktop.MouseWheel({0, -3});
    EXPECT_EQ(Step("Change Weapon"), (ButtonFrame{true, true, false}));
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, -3));
    EXPECT_EQ(Step("Change Weapon"), (ButtonFrame{false, false, true}));
}

// Captured, the mouse plays: its left button fires and its motion looks, and no finger is on
// the widgets.
TEST_F(DesktopBindingsTest, CapturedTheLeftButtonFiresAndMotionLooks)
{
    // Capture comes before the press because a press keeps the mode it started in.
    desktop.SetMouseCaptured(true);
    desktop.MouseButton(0, true, {200, 100});
    world.Step(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.GetButtonDown("Fire"));
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    // Motion reaches the axes at a tenth of its size, 30 to 3.0 and -10 to -1.0, with the sign
    // kept. The relative motion counts here, not the position.
    desktop.MouseMotion({230, 90}, {30, -10});
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -1.0f);

    desktop.MouseButton(0, false, {230, 90});
    world.Step(kFrame);
    EXPECT_TRUE(input.GetButtonUp("Fire"));

    // Still captured, but with looking switched off the motion of 10 must not reach the axis,
    // where it would otherwise read 1.0.
    desktop.mouseLook = false;
    desktop.MouseMotion({240, 90}, {10, 0});
    world.Step(kFrame);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

// Free, the mouse is a finger for the on-screen buttons and turns nothing, held or not.
TEST_F(DesktopBindingsTest, FreeTheLeftButtonIsAFingerAndMotionTurnsNothing)
{
    // With no button down, motion only updates the mouse position; no touch appears until the
    // press.
    desktop.MouseMotion({10, 10}, {5, 0});
    world.Step(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.mousePosition(), Vector2(10, 10));

    desktop.MouseButton(0, true, {200, 100});
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, DesktopBindings::kMouseFingerId);
    EXPECT_FALSE(input.GetButton("Fire"));

    // The same motion that turned the view when captured now moves the finger: (230, 90) less
    // (200, 100) is (30, -10), and both look axes stay at zero.
    desktop.MouseMotion({230, 90}, {30, -10});
    world.Step(kFrame);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30, -10));
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f);

    desktop.MouseButton(0, false, {230, 90});
    world.Step(kFrame);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

// A press keeps the way it began: captured halfway, the finger still lifts and nothing fires.
TEST_F(DesktopBindingsTest, APressCapturedHalfwayEndsAsTheFingerItBegan)
{
    desktop.MouseButton(0, true, {200, 100});
    world.Step(kFrame);
    // The mode changes between press and release. If the release followed the current mode, the
    // finger would stay down for good and Fire would be let go without having been pressed.
    desktop.SetMouseCaptured(true);
    desktop.MouseButton(0, false, {200, 100});
    world.Step(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(input.GetButton("Fire"));
    EXPECT_FALSE(input.GetButtonUp("Fire"));
}

} // namespace
} // namespace engine
