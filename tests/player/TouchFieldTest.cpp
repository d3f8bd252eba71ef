/*
 * Checks the touch widgets that feed the camera and the player: the look field split into two
 * halves, the swipe zone, the held button and the aim stick. Each fixture places its widget on a
 * simulated 1920 x 1080 screen and drives it with scripted fingers. Results are read from the
 * widget's fields, from static events or, for the stick, from the yaw of a camera rig.
 */
#include "core/IntVariable.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiFixture.h"
#include "player/CameraMobileInput.h"
#include "player/FPCameraController.h"
#include "player/FixedButton.h"
#include "player/FixedTouchField.h"
#include "player/Swipe.h"
#include "player/TouchInputManager.h"
#include "support/Recorder.h"

using namespace slowfire;
using engine::Vector2;
using engine::testing_ui::kFrame;
using testing_support::EventRecorder;

namespace {

// Values of controlType that choose which half of the field turns the camera.
constexpr int kRightHalfLooks = 0;
constexpr int kLeftHalfLooks = 1;

class FixedTouchFieldTest : public engine::testing_ui::UiFixture {
protected:
    FixedTouchFieldTest()
    {
        world.BeginBuild();
        // The field covers the whole screen, so the side of the split alone decides what a finger
        // does.
        field = AddWidget("LookField", {0.5f, 0.5f}, {0, 0}, {1920, 1080})->gameObject().AddComponent<FixedTouchField>();
        field->controlType = &controlType;
        world.EndBuild();
        world.Step(kFrame);
    }

    IntVariable controlType;
    FixedTouchField* field = nullptr;
};

TEST_F(FixedTouchFieldTest, TracksOneFingerPerHalfAndIgnoresTheMiddle)
{
    ASSERT_FLOAT_EQ(field->halfScreenWidth, 960.0f);
    // A touch at exactly x = 960 belongs to neither half, so fingers 2 and 4 are the ones taken.
    Press({960, 500}, 1); // exactly on the split
    Press({200, 500}, 2);
    Press({300, 500}, 3); // the left half is taken
    Press({1500, 500}, 4);
    EXPECT_EQ(field->leftFingerId, 2);
    EXPECT_EQ(field->rightFingerId, 4);
}

TEST_F(FixedTouchFieldTest, LookFingerReportsItsMovementUntilItRestsOrLifts)
{
    controlType.InitialValue = kRightHalfLooks;
    Press({1500, 500}, 1);
    Press({200, 500}, 2);
    MoveTo({1512, 495}, 1);
    // The movement since the last frame: 1512 - 1500 = 12 and 495 - 500 = -5.
    EXPECT_EQ(field->TouchDist, Vector2(12, -5));
    world.Step(kFrame);
    EXPECT_EQ(field->TouchDist, Vector2()); // resting
    MoveTo({230, 500}, 2);                  // the other half does not look
    EXPECT_EQ(field->TouchDist, Vector2());

    // Moved without a step of its own, so this movement and the lift of the other finger are seen
    // together. From 1512 to 1520 gives 8, not the 20 since the press.
    script.TouchMove(1, {1520, 495});
    Lift(2); // lifting the other finger keeps the look finger's movement
    EXPECT_EQ(field->TouchDist, Vector2(8, 0));
    EXPECT_EQ(field->leftFingerId, -1);
    // Here the look finger itself lifts, so its last movement is dropped.
    script.TouchMove(1, {1530, 495});
    Lift(1);
    EXPECT_EQ(field->TouchDist, Vector2());
    EXPECT_EQ(field->rightFingerId, -1);
}

TEST_F(FixedTouchFieldTest, LeftHalfLooksWithTheOtherControlType)
{
    controlType.InitialValue = kLeftHalfLooks;
    Press({200, 500}, 1);
    MoveTo({190, 520}, 1);
    EXPECT_EQ(field->TouchDist, Vector2(-10, 20));
}

TEST_F(FixedTouchFieldTest, SplitFollowsTheScreen)
{
    // In portrait the screen is 1080 wide, and half of that is 540.
    screen.SetOrientation(engine::ScreenOrientation::Portrait);
    EXPECT_FLOAT_EQ(field->halfScreenWidth, 540.0f);
    screen.SetResolution(1081, 1920);
    // 1081 / 2 = 540.5 is cut to 540.
    EXPECT_FLOAT_EQ(field->halfScreenWidth, 540.0f); // whole pixels
    // x = 700 is on the right of the new split, but would be on the left of the old one at 960.
    Press({700, 500}, 1);
    EXPECT_EQ(field->rightFingerId, 1);
}

TEST_F(FixedTouchFieldTest, PointerOnTheFieldPressesItAndDisablingReleasesIt)
{
    EventRecorder touches(FixedTouchField::OnTouch);
    EventRecorder releases(FixedTouchField::OnNoTouch);
    Press({400, 400}, 1);
    EXPECT_TRUE(field->Pressed);
    EXPECT_EQ(touches.count(), 1);
    // The finger is still down, so the field has to let go by itself when it is disabled.
    field->SetEnabled(false);
    EXPECT_FALSE(field->Pressed);
    EXPECT_EQ(releases.count(), 1);
}

class SwipeTest : public engine::testing_ui::UiFixture {
protected:
    SwipeTest()
    {
        world.BeginBuild();
        // Centred on the screen, the zone spans x from 560 to 1360 and y from 140 to 940.
        swipe = AddWidget("SwipeZone", {0.5f, 0.5f}, {0, 0}, {800, 800})->gameObject().AddComponent<Swipe>();
        world.EndBuild();
        world.Step(kFrame);
    }

    Swipe* swipe = nullptr;
};

TEST_F(SwipeTest, DragDownBetweenTheThresholdsSwipesDownEveryFrameUntilItPassesTheRadius)
{
    EventRecorder downs(Swipe::OnSwipeDown);
    Press({960, 540});
    EXPECT_TRUE(swipe->tap);
    // A drag of 100 pixels lies between the two thresholds: 62 is still too short and 130 is past
    // the radius.
    MoveTo({960, 440});
    EXPECT_TRUE(swipe->swipeDown);
    world.Step(kFrame);
    EXPECT_TRUE(swipe->swipeDown);
    EXPECT_EQ(downs.count(), 2);
    MoveTo({960, 410}); // 130 pixels: past the radius
    EXPECT_FALSE(swipe->swipeDown);
    EXPECT_FALSE(swipe->isDragging);
    world.StepFrames(3, kFrame);
    // The frame that passed the radius raised the event a third time before the drag ended; the
    // three frames after it add nothing.
    EXPECT_EQ(downs.count(), 3);
}

TEST_F(SwipeTest, DirectionFollowsTheLongerAxis)
{
    Press({960, 540});
    MoveTo({1060, 580});
    EXPECT_TRUE(swipe->swipeRight);
    // Directions are measured from the press point, not from the last position: here (-100, 60) is
    // left, and the next move is (0, 100), which is up, although the finger itself went mostly
    // right.
    MoveTo({860, 600});
    EXPECT_TRUE(swipe->swipeLeft);
    MoveTo({960, 640});
    EXPECT_TRUE(swipe->swipeUp);
}

TEST_F(SwipeTest, ShortDragSetsNothing)
{
    Press({960, 540});
    MoveTo({960, 478}); // 62 pixels: not more than half the radius
    EXPECT_FALSE(swipe->swipeDown || swipe->swipeUp || swipe->swipeLeft || swipe->swipeRight);
}

TEST_F(SwipeTest, TouchOffTheZoneIsNotTracked)
{
    Press({100, 100});
    // A drag of 100 pixels down would count as a swipe if it had begun inside the zone.
    MoveTo({100, 0});
    EXPECT_FALSE(swipe->isDragging);
    EXPECT_FALSE(swipe->swipeDown);
}


class FixedButtonTest : public engine::testing_ui::UiFixture {};

TEST_F(FixedButtonTest, PressedWhileAFingerIsDownOnIt)
{
    world.BeginBuild();
    auto* button = AddWidget("Button", {0.5f, 0.5f}, {0, 0}, {100, 100})->gameObject().AddComponent<FixedButton>();
    world.EndBuild();
    Press({960, 540});
    EXPECT_TRUE(button->Pressed);
    MoveTo({1500, 900}); // still held off the button
    EXPECT_TRUE(button->Pressed);
    Lift();
    EXPECT_FALSE(button->Pressed);
}

// Aim control type 0: the aim stick held over turns the camera at a rate, on real time.
class AimJoystickTest : public engine::testing_ui::UiFixture, public testing::WithParamInterface<float> {};

TEST_P(AimJoystickTest, StickHeldOverTurnsAtTheSameRatePerRealSecond)
{
    IntVariable aimControl; // 0: the aim joystick
    world.BeginBuild();
    auto* hub = world.CreateGameObject("Input")->AddComponent<TouchInputManager>();
    hub->aimControlType = &aimControl;
    hub->SetLookSensitivity(2.0f);
    auto* stick = AddWidget("AimStick", {1.0f, 0.0f}, {-100, 100}, {200, 200})->gameObject().AddComponent<engine::Joystick>();
    stick->horizontalAxisName.clear(); // drives the look only
    stick->verticalAxisName.clear();
    hub->aimJoystick = stick;
    engine::GameObject* rig = world.CreateGameObject("CameraRig");
    rig->AddComponent<CameraMobileInput>();
    auto* camera = rig->AddComponent<FPCameraController>();
    world.EndBuild();
    world.time.timeScale = GetParam();
    Press({1920 - 100, 200}); // the stick's right edge: full deflection
    // Together with the frame of the press this makes the one real second that the expected angle
    // stands for.
    world.StepFrames(59, kFrame);
    // 2 x 30 look units per real second, 2.5 degrees each
    EXPECT_NEAR(camera->GetCurrentYAngle(), 2.0f * 30.0f * 2.5f, 0.5f);
    Lift();
    // After the lift the yaw has to stay where it is, with no turning left over.
    const float yaw = camera->GetCurrentYAngle();
    world.StepFrames(10, kFrame);
    EXPECT_FLOAT_EQ(camera->GetCurrentYAngle(), yaw);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, AimJoystickTest, testing::Values(1.0f, 0.2f));

} // namespace
