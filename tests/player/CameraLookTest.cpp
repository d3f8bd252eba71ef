/*
 * Tests how look input and auto-aim targets turn the camera rig. Look input goes from the scripted
 * mouse axes through the touch input manager to the rig, while a lock-on starts from two static
 * events that the tests raise themselves. SetUp builds the manager first, and each test then adds
 * its own rig and steps frames of 1/60 s. The angles are read back from the controller in degrees.
 */
#include "aiming/AutoAimCrosshair.h"
#include "aiming/SphereTargetDetection.h"
#include "core/IntVariable.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Mathf.h"
#include "player/CameraMobileInput.h"
#include "player/FPCameraController.h"
#include "player/TouchInputManager.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace slowfire;
using engine::Vector3;
using testing_support::EventRecorder;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CameraLookTest : public testing::Test {
protected:
    void SetUp() override
    {
        aimControl.InitialValue = 1; // touchpad
        world.BeginBuild();
        manager = world.CreateGameObject("Input")->AddComponent<TouchInputManager>();
        manager->aimControlType = &aimControl;
        world.EndBuild();
    }

    // The angles are set before the components are added, so the controller can take its starting
    // view from them. The frame at the end means a test begins with a rig that has already run
    // once.
    FPCameraController* AddRig(const Vector3& euler = Vector3::zero())
    {
        world.BeginBuild();
        engine::GameObject* rig = world.CreateGameObject("CameraRig");
        rig->transform().SetLocalEulerAngles(euler);
        rig->AddComponent<CameraMobileInput>();
        FPCameraController* camera = rig->AddComponent<FPCameraController>();
        world.EndBuild();
        world.Step(kFrame);
        return camera;
    }

    // Auto-aim found 'target' and the crosshair holds it.
    void LockOn(engine::GameObject* target)
    {
        // The event is given the address of this list, so it is a member that outlives the call
        // and not a local.
        targets = {target};
        SphereTargetDetection::AcquireTarget.Raise(&targets, true);
        AutoAimCrosshair::TargetAquired.Raise(targets);
    }

    engine::World world;
    engine::ScriptedInput script{world};
    IntVariable aimControl;
    TouchInputManager* manager = nullptr;
    SphereTargetDetection::TargetList targets;
};

TEST_F(CameraLookTest, OneUnitOfLookTurnsTwoAndAHalfDegreesPerFrame)
{
    FPCameraController* camera = AddRig();
    manager->SetLookSensitivity(1.6f);
    script.NudgeAxis("Mouse X", 2.0f); // 1.6 units of look input
    world.Step(kFrame);
    EXPECT_NEAR(camera->GetCurrentYAngle(), 1.6f * 2.5f, 1e-4f);
    // A nudge counts for one frame only, so a second frame must not turn the view further.
    world.Step(kFrame);
    EXPECT_NEAR(camera->GetCurrentYAngle(), 1.6f * 2.5f, 1e-4f);
}

class LookAtTimeScaleTest : public CameraLookTest, public testing::WithParamInterface<float> {};

TEST_P(LookAtTimeScaleTest, TurnsAsFarPerRealSecondInSlowMotion)
{
    FPCameraController* camera = AddRig();
    world.time.timeScale = GetParam();
    // Unlike a nudge, a set axis is held in every frame. 0.4 on the axis counts as 0.2 units of
    // look, so 60 frames turn 60 * 0.2 * 2.5 = 30 degrees at each time scale.
    script.SetAxis("Mouse X", 0.4f);
    world.StepFrames(60, kFrame);
    EXPECT_NEAR(camera->GetCurrentYAngle(), 60 * 0.2f * 2.5f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, LookAtTimeScaleTest, testing::Values(1.0f, 0.2f, 0.05f));

TEST_F(CameraLookTest, TurnsInEitherDirectionTellTheEnemies)
{
    AddRig();
    EventRecorder turns(FPCameraController::OnCameraRot);
    // One look each way on both axes, then one too small to be announced.
    const float looks[][2] = {{2.0f, 0.0f}, {-2.0f, 0.0f}, {0.0f, 2.0f}, {0.0f, -2.0f}, {0.01f, 0.0f}};
    for (const auto& look : looks) {
        script.NudgeAxis("Mouse X", look[0]);
        script.NudgeAxis("Mouse Y", look[1]);
        world.Step(kFrame);
    }
    EXPECT_EQ(turns.count(), 4); // the last one is below the threshold
}

TEST_F(CameraLookTest, PitchStaysWithinSixtyDegrees)
{
    FPCameraController* camera = AddRig();
    script.SetAxis("Mouse Y", -10.0f); // dragging down looks down
    // Enough frames to go far past the limit. Positive pitch looks down, so the first check
    // expects +60 and the reversed drag -60.
    world.StepFrames(30, kFrame);
    EXPECT_FLOAT_EQ(camera->GetCurrentXAngle(), 60.0f);
    script.SetAxis("Mouse Y", 10.0f);
    world.StepFrames(30, kFrame);
    EXPECT_FLOAT_EQ(camera->GetCurrentXAngle(), -60.0f);
}

TEST_F(CameraLookTest, RigAuthoredLookingUpStartsLookingUp)
{
    FPCameraController* camera = AddRig({-10.0f, 30.0f, 0.0f});
    // The pitch has to read as -10 and not as the equal angle 350, which a limit of 60 would turn
    // into looking down.
    EXPECT_NEAR(camera->GetCurrentXAngle(), -10.0f, 1e-3f);
    EXPECT_NEAR(camera->GetCurrentYAngle(), 30.0f, 1e-3f);
}

TEST_F(CameraLookTest, LockOnTurnsAtTheAutoAimSpeedAndStopsOnTheTarget)
{
    FPCameraController* camera = AddRig();
    TouchInputManager::SetAutoAimSens(100.0f);
    engine::GameObject* enemy = world.CreateGameObject("Enemy");
    const float side = 10.0f * engine::Mathf::Deg2Rad;
    // Ten units away and 10 degrees to the right, as yaw is measured from the z axis towards x.
    enemy->transform().SetPosition({10.0f * std::sin(side), 0.0f, 10.0f * std::cos(side)});
    LockOn(enemy);

    // 100 degrees per second for 0.05 s is 5 degrees, half of the way to the target.
    world.StepFrames(3, kFrame); // 0.05 real seconds
    EXPECT_NEAR(camera->GetCurrentYAngle(), 5.0f, 1e-3f);
    // Ten more frames would allow almost 17 degrees with only 5 left, so the turn has to stop on
    // the target and not swing past it.
    world.StepFrames(10, kFrame);
    EXPECT_NEAR(camera->GetCurrentYAngle(), 10.0f, 1e-3f);
    EXPECT_NEAR(camera->GetCurrentXAngle(), 0.0f, 1e-3f);
}

TEST_F(CameraLookTest, LockOnNeverPitchesPastTheLimit)
{
    FPCameraController* camera = AddRig();
    TouchInputManager::SetAutoAimSens(500.0f);
    engine::GameObject* enemy = world.CreateGameObject("Enemy");
    // Almost straight below the rig: the pitch towards it is about 89 degrees, well beyond the
    // limit of 60.
    enemy->transform().SetPosition({0.0f, -50.0f, 1.0f});
    LockOn(enemy);
    world.StepFrames(60, kFrame);
    EXPECT_FLOAT_EQ(camera->GetCurrentXAngle(), 60.0f);
}

TEST_F(CameraLookTest, LockOnEndsWhenDetectionLosesTheTarget)
{
    FPCameraController* camera = AddRig();
    TouchInputManager::SetAutoAimSens(100.0f);
    engine::GameObject* enemy = world.CreateGameObject("Enemy");
    enemy->transform().SetPosition({10.0f, 0.0f, 0.0f});
    LockOn(enemy);
    // The target is 90 degrees to the side and six frames turn only 10, so the camera is still
    // turning when the target is lost.
    world.StepFrames(6, kFrame);
    const float yawWhenLost = camera->GetCurrentYAngle();
    // A null list with false reports the loss. From here on the yaw must stay where it was.
    SphereTargetDetection::AcquireTarget.Raise(nullptr, false);
    world.StepFrames(6, kFrame);
    EXPECT_FALSE(camera->lockOnTarget);
    EXPECT_FLOAT_EQ(camera->GetCurrentYAngle(), yawWhenLost);
}

TEST_F(CameraLookTest, RigWithoutCameraInputWarnsAndStillTurnsToTargets)
{
    // Capturing starts before the build, because the warning is expected by the time EndBuild
    // returns.
    engine::LogCapture log;
    world.BeginBuild();
    FPCameraController* camera = world.CreateGameObject("BareRig")->AddComponent<FPCameraController>();
    world.EndBuild();
    EXPECT_TRUE(log.Contains("no camera input"));
    world.Step(kFrame);
    // The direction is 90 degrees to the right, less than the 100 this frame allows, so one call
    // turns all the way and stops there.
    camera->RotateTowardDirection({1.0f, 0.0f, 0.0f}, 6000.0f); // 100 degrees in this frame's time
    EXPECT_NEAR(camera->GetCurrentYAngle(), 90.0f, 1e-3f);
}

} // namespace
