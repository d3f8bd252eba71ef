#include "FeelRig.h"

#include "platform/math/Mathf.h"
#include "player/TouchInputManager.h"
#include "ui/UIManager.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace feel_tests {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kFineFrame = 0.01f; // real seconds
constexpr float kFull = 1e-3f;      // degrees of field of view

float Pitch(const engine::GameObject& object) { return engine::Mathf::WrapAngle(object.transform().localEulerAngles().x); }
float Yaw(const engine::GameObject& object) { return engine::Mathf::WrapAngle(object.transform().localEulerAngles().y); }

// ---- the camera kick ------------------------------------------------------------------------

class RecoilTest : public FeelRigTest, public testing::WithParamInterface<float> {};

// The gun's own kick values: 5 degrees, speed 5, a widening of 10 percent, its own view 100
// percent of the base 60 degrees.
TEST_P(RecoilTest, AShotKicksTheViewUpAndWidensItInATenthOfARealSecondAndBothComeBackInTwoTenths)
{
    AddPlayer();
    HoldGun();
    world.time.timeScale = GetParam();
    const engine::GameObject& kick = recoiler->gameObject();
    ASSERT_FLOAT_EQ(view->fieldOfView, 60.0f);

    script.PressButton("Fire");
    double shot = -1.0;
    for (int frame = 0; frame < 10 && shot < 0.0; ++frame) {
        world.Step(kFineFrame);
        if (recoiler->isRecoilling)
            shot = world.time.unscaledTime;
    }
    script.ReleaseButton("Fire");
    ASSERT_GE(shot, 0.0);

    double firstFull = -1.0;
    double lastFull = -1.0;
    double rest = -1.0;
    float widest = 0.0f;
    for (int frame = 0; frame < 60 && rest < 0.0; ++frame) {
        const bool full = view->fieldOfView >= 66.0f - kFull;
        if (full) {
            firstFull = firstFull < 0.0 ? world.time.unscaledTime : firstFull;
            lastFull = world.time.unscaledTime;
            EXPECT_NEAR(Pitch(kick), -5.0f, 1e-3f); // upward
            EXPECT_LE(std::fabs(Yaw(kick)), 2.5f + 1e-3f);
        } else if (lastFull >= 0.0 && view->fieldOfView <= 60.0f + kFull) {
            rest = world.time.unscaledTime;
        }
        widest = std::max(widest, view->fieldOfView);
        world.Step(kFineFrame);
    }
    EXPECT_NEAR(widest, 66.0f, kFull);
    ASSERT_GE(firstFull, 0.0);
    EXPECT_LE(firstFull - shot, 0.1 + 1e-4);
    ASSERT_GE(rest, 0.0);
    EXPECT_NEAR(rest - lastFull, 0.2, kFineFrame + 1e-4);
    EXPECT_FLOAT_EQ(view->fieldOfView, 60.0f);
    EXPECT_NEAR(Quaternion::Angle(kick.transform().localRotation(), Quaternion::identity()), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RecoilTest, testing::Values(1.0f, 0.05f),
                         [](const testing::TestParamInfo<float>& info) {
                             return info.param == 1.0f ? std::string("NormalTime") : std::string("SlowMotion");
                         });

TEST_F(FeelRigTest, ShotsInQuickSuccessionBuildOnTheKickInProgress)
{
    AddPlayer();
    recoiler->StartRecoil(5.0f, 5.0f, 10.0f, 100.0f);
    world.StepFrames(15, kFineFrame); // the rise is over and the fall under way
    const float falling = recoiler->recoilTimer;
    ASSERT_LT(falling, 1.0f);
    recoiler->StartRecoil(5.0f, 5.0f, 10.0f, 100.0f);
    world.Step(kFineFrame);
    EXPECT_NEAR(recoiler->recoilTimer, falling + 0.1f, 1e-4f); // from where it was, not from 0
}

TEST_F(FeelRigTest, TurningTheScreenPutsTheLandscapeFieldOfViewBack)
{
    AddPlayer();
    recoiler->StartRecoil(5.0f, 5.0f, 10.0f, 80.0f);
    world.StepFrames(40, kFineFrame);
    ASSERT_FLOAT_EQ(view->fieldOfView, 48.0f); // the gun's own 80 percent
    slowfire::UIManager::OnOrientationChange.Raise(false);
    EXPECT_FLOAT_EQ(view->fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(recoiler->defaultFOV, 60.0f);
}

// ---- the look sway --------------------------------------------------------------------------

struct SwayCase {
    const char* name;
    float lookPerFrame; // "Mouse X"
    bool sways;
    bool full;
};

class LookSwayTest : public FeelRigTest, public testing::WithParamInterface<SwayCase> {};

// The content's dead zone lies below its largest sway, so a turn sways the gun by as much
// as it turns, up to that largest sway.
TEST_P(LookSwayTest, TheGunSwaysWithTheLookInputBetweenTheDeadZoneAndItsLargestSway)
{
    AddPlayer();
    ASSERT_LT(sway->deadZone, sway->maxAmount);
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        script.NudgeAxis("Mouse X", GetParam().lookPerFrame);
        world.Step(player_tests::kFrame);
        largest = std::max(largest, std::fabs(sway->factor.y));
    }
    if (!GetParam().sways) {
        EXPECT_EQ(largest, 0.0f);
        return;
    }
    EXPECT_GE(largest, sway->deadZone);
    if (GetParam().full)
        EXPECT_FLOAT_EQ(largest, sway->maxAmount);
    else
        EXPECT_LT(largest, sway->maxAmount);
}

INSTANTIATE_TEST_SUITE_P(Drags, LookSwayTest,
                         testing::Values(SwayCase{"Creep", 0.1f, false, false}, SwayCase{"Turn", 2.0f, true, false},
                                         SwayCase{"Flick", 30.0f, true, true}),
                         [](const testing::TestParamInfo<SwayCase>& info) { return std::string(info.param.name); });

// A rest pose turned in all three axes: the sway turns it and comes back to it.
TEST_F(FeelRigTest, TheSwayLeansFromATiltedRestPoseAndReturnsToIt)
{
    AddPlayer();
    const Quaternion rest = Quaternion::Euler(10.0f, -20.0f, 5.0f);
    sway->def = rest;
    sway->transform().SetLocalRotation(rest);

    float largestLean = 0.0f;
    engine::Vector2 at = kLookSpot;
    script.TouchDown(2, at);
    world.Step(player_tests::kFrame);
    for (int i = 0; i < 50; ++i) {
        at.x += 20.0f;
        script.TouchMove(2, at);
        world.Step(player_tests::kFrame);
        largestLean = std::max(largestLean, Quaternion::Angle(sway->transform().localRotation(), rest));
    }
    script.TouchUp(2);
    EXPECT_GT(largestLean, 0.1f);
    EXPECT_LE(largestLean, sway->maxAmount * std::sqrt(2.0f) + 1e-3f);

    Seconds(2.0f);
    EXPECT_NEAR(Quaternion::Angle(sway->transform().localRotation(), rest), 0.0f, 1e-2f);
    EXPECT_LE(sway->coefficient, 1.0f); // the easing factor stops at 1
}

// ---- the bobs -------------------------------------------------------------------------------

// A minute of walking back and forth with the camera pitched well down: the slow bob stays
// within its height of the rest position along the parent's up, the walking bob within its
// figure, and neither wanders off.
TEST_F(FeelRigTest, AMinuteOfWalkingWithThePitchedCameraLeavesTheGunWhereItWas)
{
    AddPlayer();
    camera->SetRotationAngles(40.0f, 0.0f);
    const Vector3 rest = sway->defaultPosition;
    const float height = sway->weaponBobbing;
    ASSERT_GT(height, 0.0f);
    float highest = 0.0f;
    float lowest = 0.0f;
    float widest = 0.0f;
    script.TouchDown(1, kStickCentre + engine::Vector2{0.0f, kStickRadius});
    for (int leg = 0; leg < 30; ++leg) {
        const float towards = leg % 2 == 0 ? kStickRadius : -kStickRadius;
        script.TouchMove(1, kStickCentre + engine::Vector2{0.0f, towards});
        for (int frame = 0; frame < 100; ++frame) {
            world.Step(player_tests::kFrame);
            const Vector3 offset = sway->transform().localPosition() - rest;
            EXPECT_NEAR(offset.x, 0.0f, 1e-6f);
            EXPECT_NEAR(offset.z, 0.0f, 1e-6f);
            highest = std::max(highest, offset.y);
            lowest = std::min(lowest, offset.y);
            widest = std::max(widest, std::fabs(bob->transform().localPosition().x));
            EXPECT_LE(std::fabs(bob->transform().localPosition().y), bob->intensity.y + 1e-6f);
            EXPECT_NEAR(bob->transform().localPosition().z, 0.0f, 1e-6f);
        }
        EXPECT_EQ(sway->weaponBobbingSpeed, sway->weaponWalkingBobbingSpeed);
    }
    script.TouchUp(1);
    EXPECT_LE(highest, height + 1e-6f);
    EXPECT_GE(lowest, -height - 1e-6f);
    EXPECT_GT(highest, 0.9f * height); // it does bob
    EXPECT_LE(widest, bob->intensity.x + 1e-6f);
    Seconds(0.2f);
    EXPECT_EQ(sway->weaponBobbingSpeed, sway->weaponDefaultBobbingSpeed); // standing again
}

// A wide, slow figure: its phase wraps after 4 pi, where the figure meets itself, so no step
// moves the gun further than the figure's own pace allows.
TEST_F(FeelRigTest, TheWalkingBobWrapsItsPhaseWithoutAJump)
{
    AddPlayer();
    bob->intensity = {0.1f, 0.1f, 0.0f};
    bob->minSpeed = 1.0f;
    bob->maxSpeed = 1.0f;
    const float step = world.time.fixedDeltaTime;
    const float pace = step * bob->minSpeed * std::hypot(bob->intensity.x, 2.0f * bob->intensity.y);
    world.Step(step); // onto the wider figure
    Vector3 last = bob->transform().localPosition();
    float largestStep = 0.0f;
    int wraps = 0;
    float phase = bob->time;
    for (int frame = 0; frame < 1500; ++frame) { // 30 s: two wraps
        world.Step(step);
        largestStep = std::max(largestStep, Vector3::Distance(bob->transform().localPosition(), last));
        last = bob->transform().localPosition();
        wraps += bob->time < phase ? 1 : 0;
        phase = bob->time;
        EXPECT_LE(bob->time, 4.0f * engine::Mathf::PI);
    }
    EXPECT_EQ(wraps, 2);
    EXPECT_LE(largestStep, pace * 1.01f);
}

// ---- the stick sway -------------------------------------------------------------------------

TEST_F(FeelRigTest, TheMovementStickLeansTheGunAndLetsItGoBack)
{
    AddPlayer();
    const Quaternion origin = swayRotation->originRotation;
    script.TouchDown(1, kStickCentre + engine::Vector2{kStickRadius, 0.0f}); // full right
    Seconds(2.0f);
    const Quaternion leaned = origin * Quaternion::AngleAxis(swayRotation->intensity, Vector3::right());
    EXPECT_NEAR(Quaternion::Angle(swayRotation->transform().localRotation(), leaned), 0.0f, 0.05f);
    script.TouchUp(1);
    Seconds(2.0f);
    EXPECT_NEAR(Quaternion::Angle(swayRotation->transform().localRotation(), origin), 0.0f, 0.05f);
}

// ---- the camera roll ------------------------------------------------------------------------

TEST_F(FeelRigTest, AStrafeLeansTheCameraAgainstItAndLevelsItWhenItStops)
{
    AddPlayer();
    script.TouchDown(1, kStickCentre + engine::Vector2{kStickRadius, 0.0f});
    Seconds(1.0f);
    EXPECT_NEAR(Roll(view->gameObject()), -tilt->maxCameraZTiltAngle, 1e-3f);
    script.TouchUp(1);
    Seconds(1.0f);
    EXPECT_NEAR(Roll(view->gameObject()), 0.0f, 1e-3f);
}

class DiveRollTest : public FeelRigTest {
protected:
    // A dive looking right; the camera's roll when the walker lands.
    float DiveLookingRight()
    {
        DoubleTapReload();
        engine::Vector2 at = kLookSpot;
        script.TouchDown(2, at);
        for (int frame = 0; frame < 20; ++frame) {
            at.x += 20.0f;
            script.TouchMove(2, at);
            world.Step(player_tests::kFrame);
        }
        script.TouchUp(2);
        for (int frame = 0; frame < 200 && characterState->RuntimeValue != 0; ++frame)
            world.Step(player_tests::kFrame);
        EXPECT_EQ(characterState->RuntimeValue, 0); // landed
        return Roll(view->gameObject());
    }

    // Real seconds from now until the camera is level again, at 'timeScale'.
    double LevelOutSeconds(float timeScale)
    {
        world.time.timeScale = timeScale;
        const double landed = world.time.unscaledTime;
        float last = std::fabs(Roll(view->gameObject()));
        while (last > 1e-3f && world.time.unscaledTime - landed < 10.0) {
            world.Step(player_tests::kFrame);
            const float now = std::fabs(Roll(view->gameObject()));
            EXPECT_LT(now, last); // it levels steadily
            last = now;
        }
        world.time.timeScale = 1.0f;
        return world.time.unscaledTime - landed;
    }
};

// Looking right during a dive rolls the camera right; after the landing it levels within the
// dive's recovery time on real seconds, so as quickly in slow motion.
TEST_F(DiveRollTest, TheDiveRollLevelsOnRealTimeAsQuicklyInSlowMotion)
{
    AddPlayer();
    const float firstRoll = DiveLookingRight();
    EXPECT_GT(firstRoll, 5.0f);
    const double normalTime = LevelOutSeconds(1.0f);
    EXPECT_LT(normalTime, tilt->diveRecoveryTime);
    Seconds(0.5f);

    EXPECT_NEAR(DiveLookingRight(), firstRoll, 1e-3f);
    EXPECT_NEAR(LevelOutSeconds(0.05f), normalTime, player_tests::kFrame + 1e-4);
}

} // namespace
} // namespace feel_tests
