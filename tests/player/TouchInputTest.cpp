/*
 * Drives the touch input manager and the double-tap detector with scripted axes and buttons, in a
 * world stepped at a fixed frame length. Results are read from static flags and axis values of the
 * manager, and from recorders attached to static events. A recorder only sees what is raised after
 * it is built, so where it stands relative to the first step is part of each test. The double-tap
 * tests turn gaps in seconds into whole frames and check the counts once all taps are over.
 */
#include "aiming/SphereTargetDetection.h"
#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "player/DoubleClick.h"
#include "player/TouchInputManager.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

using namespace slowfire;
using testing_support::EventRecorder;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTouchpadAim = 1;
constexpr int kJoystickAim = 0;

class TouchInputManagerTest : public testing::Test {
protected:
    // Wires both control types inside the build bracket, so they are in place before any frame
    // runs. A test may set their InitialValue before or after this call, as long as it comes
    // before the step that should see it.
    TouchInputManager* AddManager()
    {
        world.BeginBuild();
        auto* manager = world.CreateGameObject("Input")->AddComponent<TouchInputManager>();
        manager->aimControlType = &aimControl;
        manager->fireControlType = &fireControl;
        world.EndBuild();
        return manager;
    }

    engine::World world;
    engine::ScriptedInput script{world};
    IntVariable aimControl;
    IntVariable fireControl;
};

TEST_F(TouchInputManagerTest, TouchpadLookIsTheRawAxisTimesHalfTheSensitivity)
{
    aimControl.InitialValue = kTouchpadAim;
    AddManager()->SetLookSensitivity(1.9f);
    // Half of 1.9 is 0.95, so the axes 2.0 and -1.0 become 1.9 and -0.95.
    script.NudgeAxis("Mouse X", 2.0f);
    script.NudgeAxis("Mouse Y", -1.0f);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(TouchInputManager::Horizontal, 1.9f);
    EXPECT_FLOAT_EQ(TouchInputManager::Vertical, -0.95f);

    // The nudge is spent after one frame, so the second step must write zero over the 1.9 left in
    // the static.
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(TouchInputManager::Horizontal, 0.0f);
}

TEST_F(TouchInputManagerTest, LeavingTheTouchpadStopsTheLookItWrote)
{
    aimControl.InitialValue = kTouchpadAim;
    AddManager();
    // The axis is not set back in this test, so the later zeros have to come from the change of
    // control type, not from the input.
    script.SetAxis("Mouse X", 2.0f);
    world.Step(kFrame);
    ASSERT_FLOAT_EQ(TouchInputManager::Horizontal, 1.0f);

    aimControl.InitialValue = kJoystickAim;
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(TouchInputManager::Horizontal, 0.0f);
    EXPECT_FLOAT_EQ(TouchInputManager::Vertical, 0.0f);
}

TEST_F(TouchInputManagerTest, FireHeldSetsTheFlagAndRaisesThePressOnce)
{
    AddManager();
    EventRecorder presses(TouchInputManager::OnFireInputPress);
    script.PressButton("Fire");
    // Ten frames with the button down separate the two outputs: the flag stays true throughout,
    // while the event is raised on the first press alone.
    world.StepFrames(10, kFrame);
    EXPECT_TRUE(TouchInputManager::Fire);
    EXPECT_EQ(presses.count(), 1);

    script.ReleaseButton("Fire");
    world.Step(kFrame);
    EXPECT_FALSE(TouchInputManager::Fire);
    EXPECT_EQ(presses.count(), 1);
}

TEST_F(TouchInputManagerTest, FirstFrameStartsInFreeLookAndFollowsTheFireControlType)
{
    fireControl.InitialValue = 1;
    // Recording starts before the first step because that step raises the initial false.
    EventRecorder lockStates(TouchInputManager::ChangeLockState);
    TouchInputManager* manager = AddManager();
    world.Step(kFrame);
    EXPECT_EQ(lockStates.Values(), std::vector<bool>{false});
    EXPECT_TRUE(TouchInputManager::autoFire);

    fireControl.InitialValue = 7; // not a fire control type: nothing changes
    manager->UpdateFireControlType();
    EXPECT_TRUE(TouchInputManager::autoFire);
    fireControl.InitialValue = 0;
    manager->UpdateFireControlType();
    EXPECT_FALSE(TouchInputManager::autoFire);
}

TEST_F(TouchInputManagerTest, LockOnHoldsOnlyWhileDetectionReportsTargets)
{
    TouchInputManager* manager = AddManager();
    // The first frame raises a lock state of its own. Taking it before the recorder is built keeps
    // an extra false out of the list compared below.
    world.Step(kFrame);
    engine::GameObject* enemy = world.CreateGameObject("Enemy");
    const SphereTargetDetection::TargetList one{enemy};
    const SphereTargetDetection::TargetList none;
    EventRecorder lockStates(TouchInputManager::ChangeLockState);

    SphereTargetDetection::AcquireTarget.Raise(&one, true);
    EXPECT_TRUE(manager->lockOnMode);
    // A lock ends in two ways, both covered here: a false flag with no list at all, and a true
    // flag with an empty list.
    SphereTargetDetection::AcquireTarget.Raise(nullptr, false);
    EXPECT_FALSE(manager->lockOnMode);
    SphereTargetDetection::AcquireTarget.Raise(&one, true);
    SphereTargetDetection::AcquireTarget.Raise(&none, true);
    EXPECT_FALSE(manager->lockOnMode);
    EXPECT_EQ(lockStates.Values(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(TouchInputManagerTest, SecondManagerRemovesItsOwnObject)
{
    // Both objects are called "Input", so the lookup by name also proves which of them is left.
    TouchInputManager* first = AddManager();
    TouchInputManager* second = AddManager();
    world.Step(kFrame);
    EXPECT_EQ(TouchInputManager::Instance(), first);
    EXPECT_EQ(world.Find("Input"), &first->gameObject());
    EXPECT_EQ(world.FindObjectsOfType<TouchInputManager>().size(), 1u);
    (void)second;
}

class DoubleClickTest : public testing::Test {
protected:
    // One frame passes before the first tap, so the component is already running when input
    // arrives.
    void SetUp() override
    {
        world.BeginBuild();
        doubleClick = world.CreateGameObject("Reload")->AddComponent<DoubleClick>();
        world.EndBuild();
        world.Step(kFrame);
    }

    // Taps "Reload", then lets 'seconds' of real time pass before the next tap.
    void Tap(float secondsAfter)
    {
        script.TapButton("Reload");
        // A gap of 0.3 s is 18 frames and 0.6 s is 36. Adding 0.5 rounds to the nearest frame,
        // since the cast alone would turn 17.99 into 17.
        world.StepFrames(static_cast<int>(secondsAfter / kFrame + 0.5f), kFrame);
    }

    engine::World world;
    engine::ScriptedInput script{world};
    DoubleClick* doubleClick = nullptr;
    EventRecorder<> touches{DoubleClick::OnTouch};
    EventRecorder<> releases{DoubleClick::OnNoTouch};
    EventRecorder<> doubleTaps{DoubleClick::OnDoubleTap};
};

struct TapCase {
    float timeScale;
    float secondsBetween;
    int doubleTaps;
};

class DoubleTapWindowTest : public DoubleClickTest, public testing::WithParamInterface<TapCase> {};

TEST_P(DoubleTapWindowTest, TwoPressesWithinHalfARealSecondDoubleTap)
{
    // At a scale of 0 game time stands still, so the case with a 0.6 s gap can only give no double
    // tap if the window runs on real time.
    world.time.timeScale = GetParam().timeScale;
    Tap(GetParam().secondsBetween);
    Tap(1.0f);
    EXPECT_EQ(touches.count(), 2);
    EXPECT_EQ(releases.count(), 2);
    EXPECT_EQ(doubleTaps.count(), GetParam().doubleTaps);
}

// Each time scale gets one gap inside the half second and one outside it, and the scale must not
// change the result.
INSTANTIATE_TEST_SUITE_P(AtAnyTimeScale, DoubleTapWindowTest,
                         testing::Values(TapCase{1.0f, 0.3f, 1}, TapCase{1.0f, 0.6f, 0}, TapCase{0.1f, 0.3f, 1},
                                         TapCase{0.1f, 0.6f, 0}, TapCase{0.0f, 0.3f, 1}, TapCase{0.0f, 0.6f, 0}));

TEST_F(DoubleClickTest, ThirdPressAfterADoubleTapOpensANewWindow)
{
    // Presses fall at about 0, 0.2, 0.4 and 0.6 s. The first two make a double tap, the third
    // opens a new window and the fourth completes it. If the third also paired with the second,
    // the total would be 3 instead of 2.
    Tap(0.2f);
    Tap(0.2f);
    ASSERT_EQ(doubleTaps.count(), 1);
    Tap(0.2f);
    Tap(1.0f);
    EXPECT_EQ(doubleTaps.count(), 2);
}

TEST_F(DoubleClickTest, DeactivatedInTheMiddleOfAWindowDetectsAgainWhenBack)
{
    Tap(0.1f);
    doubleClick->gameObject().SetActive(false);
    // Sixty frames are a full second, longer than the window that was open when the object went
    // inactive.
    world.StepFrames(60, kFrame);
    doubleClick->gameObject().SetActive(true);
    world.Step(kFrame);
    Tap(0.2f);
    Tap(1.0f);
    // Only the two taps after the return make a pair; the one before the pause must neither count
    // nor block them.
    EXPECT_EQ(doubleTaps.count(), 1);
    EXPECT_TRUE(doubleClick->detectionAllowed);
}

} // namespace
