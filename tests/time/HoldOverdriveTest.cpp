/*
 * Presses a button for measured times and checks how the hold is read. Released early it is a
 * touch; held past 1.5 real seconds it sets a shared state to 1, and the release then raises
 * OnHold, reloads the gun and starts slow motion. Scripted input feeds the button, the rig's event
 * log keeps the names in the order raised, and the fixture notes the shared state at each time
 * update. A last test checks the crosshair's clips against the same press and release.
 */
#include "support/rig/GunRig.h"

#include "platform/animation/ClipPlayer.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "time/HoldOverdrive.h"
#include "time/OverdriveHideCH.h"
#include "time/TimeManager.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::GunAssets;
using testing_support::GunRig;
using slowfire::HoldOverdrive;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kWeaponButton = "Change Weapon";

class HoldOverdriveTest : public testing::Test {
protected:
    HoldOverdriveTest()
    {
        button = world.CreateGameObject("WeaponButton")->AddComponent<HoldOverdrive>();
        button->OverdriveState = &overdriveState;
        rig.events.Watch(HoldOverdrive::OnHoldStart, "OnHoldStart");
        rig.events.Watch(HoldOverdrive::OnHoldTimeUpdate, "OnHoldTimeUpdate");
        rig.events.Watch(HoldOverdrive::OnHold, "OnHold");
        rig.events.Watch(HoldOverdrive::OnTouch, "OnTouch");
        // Reads the state at the moment of the event, so a 1 here proves the state was written
        // before OnHoldTimeUpdate was raised, and a 0 on the release that it was cleared first.
        HoldOverdrive::OnHoldTimeUpdate.Add(this, [t = this] { t->statesSeen.push_back(t->overdriveState.RuntimeValue); });
    }
    // The handler captures this fixture and the event is static, so it must go before the fixture
    // does.
    ~HoldOverdriveTest() override { HoldOverdrive::OnHoldTimeUpdate.RemoveAll(this); }

    // Real seconds in frames of 'frame'; the press is read on the first of them.
    void Hold(float seconds, float frame = kFrame)
    {
        input.PressButton(kWeaponButton);
        // Adding 0.5 rounds to the nearest frame: 0.4 at 1/60 is 24 frames, where plain truncation
        // could give 23. The release is read in the extra step after them.
        world.StepFrames(static_cast<int>(seconds / frame + 0.5f), frame);
        input.ReleaseButton(kWeaponButton);
        world.Step(frame);
    }
    std::vector<std::string> ButtonEvents() const
    {
        std::vector<std::string> seen;
        // The prefix test lets through OnHoldStart, OnHoldTimeUpdate and OnHold; names of other
        // events in the rig's log are dropped, so a reload or a shot does not disturb the
        // comparison.
        for (const std::string name : rig.events.raised)
            if (name.rfind("OnHold", 0) == 0 || name == "OnTouch")
                seen.push_back(name);
        return seen;
    }

    GunAssets assets;

    engine::World world;

    GunRig rig{world, assets, GunRig::TimeScene()};
    engine::ScriptedInput input{world};
    slowfire::IntVariable overdriveState;
    HoldOverdrive* button = nullptr;
    std::vector<int> statesSeen;
};

TEST_F(HoldOverdriveTest, AFourTenthsTapIsATouch)
{
    Hold(0.4f);
    EXPECT_EQ(ButtonEvents(), (std::vector<std::string>{"OnHoldStart", "OnHoldTimeUpdate", "OnTouch"}));
    EXPECT_EQ(statesSeen, std::vector<int>{0});
    EXPECT_FALSE(button->isHolding);
    EXPECT_NEAR(button->endTime - button->startTime, 0.4f, 1e-4f);
}

TEST_F(HoldOverdriveTest, AHoldFollowsTheSharedStateWhenSomethingElseClearsIt)
{
    input.PressButton(kWeaponButton);
    // 100 frames are about 1.67 s, past the hold time, so the state has turned 1 once before it is
    // cleared.
    world.StepFrames(100, kFrame);
    ASSERT_EQ(overdriveState.RuntimeValue, 1);
    overdriveState.RuntimeValue = 0; // written elsewhere while the button stays down
    world.Step(kFrame);
    EXPECT_EQ(overdriveState.RuntimeValue, 1) << "the hold is still past its time";
    EXPECT_EQ(statesSeen, (std::vector<int>{1, 1}));
}

TEST_F(HoldOverdriveTest, ATwoSecondHoldShowsTheStateAtOneAndAHalfAndReloadsOnTheRelease)
{
    slowfire::Weapon* gun = rig.AddReadyGun();
    input.PressButton(kWeaponButton);
    world.StepFrames(87, kFrame); // 1.45 s
    EXPECT_EQ(overdriveState.RuntimeValue, 0);
    EXPECT_TRUE(statesSeen.empty());
    world.StepFrames(6, kFrame); // 1.55 s
    EXPECT_EQ(overdriveState.RuntimeValue, 1);
    EXPECT_EQ(statesSeen, std::vector<int>{1});
    EXPECT_EQ(rig.events.Count("OnManualReload"), 0); // the overdrive waits for the release

    world.StepFrames(27, kFrame); // 2 s
    input.ReleaseButton(kWeaponButton);
    world.Step(kFrame);

    EXPECT_EQ(ButtonEvents(),
              (std::vector<std::string>{"OnHoldStart", "OnHoldTimeUpdate", "OnHoldTimeUpdate", "OnHold"}));
    // The release clears the state and then raises the second update, with OnHold last.
    EXPECT_EQ(statesSeen, (std::vector<int>{1, 0}));
    EXPECT_TRUE(gun->Magazine().IsReloading());
    EXPECT_EQ(rig.events.Count("OnManualReload"), 1);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.05f);
}

struct ScaleCase {
    const char* name;
    float timeScale;
};

class HoldUnderTimeScaleTest : public HoldOverdriveTest, public testing::WithParamInterface<ScaleCase> {};

// Slow motion and a full stop do not stretch the hold: it counts real seconds.
TEST_P(HoldUnderTimeScaleTest, TheHoldTimeIsRealTime)
{
    rig.timeManager->PauseGame(GetParam().timeScale);
    ASSERT_FLOAT_EQ(rig.TimeScale(), GetParam().timeScale);

    // 1.4 and 1.6 lie on either side of 1.5. The touch notes state 0, the hold 1 and then 0.
    Hold(1.4f);
    EXPECT_EQ(rig.events.Count("OnTouch"), 1);
    Hold(1.6f);
    EXPECT_EQ(rig.events.Count("OnHold"), 1);
    EXPECT_EQ(statesSeen, (std::vector<int>{0, 1, 0}));
}

INSTANTIATE_TEST_SUITE_P(Scales, HoldUnderTimeScaleTest,
                         testing::Values(ScaleCase{"Normal", 1.0f}, ScaleCase{"SlowMotion", 0.05f},
                                         ScaleCase{"Stopped", 0.0f}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST_F(HoldOverdriveTest, AReleaseExactlyAtTheHoldTimeIsNeitherTapNorHold)
{
    // 0.5 and 0.25 are exact in binary, so the two frames add up to the hold time with no rounding
    // error. Equal counts for neither side: a touch needs less, a hold more.
    button->holdTime = 0.5f;
    Hold(0.5f, 0.25f);
    EXPECT_EQ(rig.events.Count("OnHold") + rig.events.Count("OnTouch"), 0);
    EXPECT_EQ(rig.events.Count("OnHoldTimeUpdate"), 1);
}

TEST_F(HoldOverdriveTest, AReleaseWhosePressWasNotSeenDoesNothing)
{
    // The button goes down while the component is off and is still down for ten frames after it is
    // back. Being down is not enough: the press itself has to be seen.
    button->SetEnabled(false);
    input.PressButton(kWeaponButton);
    world.StepFrames(150, kFrame);
    button->SetEnabled(true);
    world.StepFrames(10, kFrame);
    input.ReleaseButton(kWeaponButton);
    world.Step(kFrame);

    EXPECT_TRUE(ButtonEvents().empty());
    EXPECT_FLOAT_EQ(rig.TimeScale(), 1.0f);
}

TEST_F(HoldOverdriveTest, TheCrosshairPlaysTheOverdriveClipOnThePressAndGoesIdleOnTheRelease)
{
    world.BeginBuild();
    engine::GameObject* crosshair = world.CreateGameObject("Crosshair");
    auto* clips = crosshair->AddComponent<engine::ClipPlayer>();
    // No clip starts by itself, so the name read below comes from what OverdriveHideCH plays.
    clips->playAutomatically = false;
    clips->clips = {{"OnActOverdrive", 5.0f, false, {}}, {"ToIdleOuterCrosshair", 5.0f, false, {}}};
    auto* hide = crosshair->AddComponent<slowfire::OverdriveHideCH>();
    hide->overdriveState = &overdriveState;
    hide->animations = clips;
    world.EndBuild();
    world.Step(kFrame);

    input.PressButton(kWeaponButton);
    world.StepFrames(100, kFrame);
    EXPECT_EQ(clips->currentClipName(), "OnActOverdrive"); // the state turning 1 does not change it
    input.ReleaseButton(kWeaponButton);
    world.Step(kFrame);
    EXPECT_EQ(clips->currentClipName(), "ToIdleOuterCrosshair");
}

} // namespace
