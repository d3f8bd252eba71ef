/*
 * Checks that the player's settings and components come out of content data as written. The first
 * test reads the starting values in the game's own content; the others write a small asset file
 * and scene to a fixture of their own and load them. Assets have to be loaded before the scene,
 * whose fields name them. The last test goes one step further and follows a settings change from
 * an asset through an event and its listener to the input code.
 */
#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "player/CustomWalkerController.h"
#include "player/DoubleClick.h"
#include "player/FPCameraController.h"
#include "player/MovingPlatformOnTrigger.h"
#include "player/TouchInputManager.h"
#include "player/WallDetectorInDive.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

using namespace slowfire;

namespace {

TEST(PlayerContentTest, ControlSettingsStartAtTheirDefaults)
{
    testsupport::ContentFixture content;
    ASSERT_TRUE(content.Load(testsupport::GameContentFolder())) << content.lastError();
    const struct {
        const char* name;
        int value;
    } controls[] = {{"ControlType", 0}, {"FireControlType", 0}, {"AimControl", 1}};
    for (const auto& control : controls) {
        // Asserted first, since the next line uses the pointer.
        ASSERT_NE(content.Find<IntVariable>(control.name), nullptr) << control.name;
        EXPECT_EQ(content.Find<IntVariable>(control.name)->InitialValue, control.value) << control.name;
    }
    const struct {
        const char* name;
        float value;
    } sensitivities[] = {{"TouchpadAimSensitivity", 0.5f}, {"JoystickAimSensitivity", 1.9f}, {"AutoSensitivity", 0.0f}};
    for (const auto& sensitivity : sensitivities) {
        ASSERT_NE(content.Find<FloatVariable>(sensitivity.name), nullptr) << sensitivity.name;
        EXPECT_FLOAT_EQ(content.Find<FloatVariable>(sensitivity.name)->InitialValue, sensitivity.value);
    }
}

// The player's components written as designer data and loaded into a scene.
class PlayerSceneDataTest : public testing::Test {
protected:
    // Writes the files alone; a test still has to call Load and then LoadScene.
    PlayerSceneDataTest()
    {
        content.Write("assets/controls.json", R"({
            "AimControl": {"type": "IntVariable", "InitialValue": 1},
            "FireControlType": {"type": "IntVariable", "InitialValue": 1},
            "PlayerControllerState": {"type": "IntVariable", "InitialValue": 0},
            "OnSettingsApllied": {"type": "GameEvent"}
        })");
        // A plain name such as AimControl refers to an asset of controls.json, and a # form to an
        // object of this scene by its id, also where that object comes further down, as #rig and
        // #a do. The listener's response names the object and then the component and method to
        // call.
        content.WriteScene("Level", R"([
            {"id": "hub", "name": "Input", "components": {
                "TouchInputManager": {"aimControlType": "AimControl", "fireControlType": "FireControlType",
                                      "lookSens": 1.9},
                "DoubleClick": {"timeBetweenClicks": 0.4},
                "GameEventListener": {"Event": "OnSettingsApllied",
                    "Response": [{"target": "#hub", "call": "TouchInputManager.UpdateFireControlType"}]}}},
            {"id": "body", "name": "Player", "components": {
                "CharacterMobileInput": {},
                "CustomWalkerController": {"jumpInstantMomentum": 9, "characterState": "PlayerControllerState",
                                           "cameraTransform": "#rig"},
                "WallDetectorInDive": {"characterState": "PlayerControllerState", "obstacleLayers": 512,
                                       "controller": "#body"}},
             "children": [{"id": "rig", "name": "CameraRig", "rotation": [-10, 0, 0], "components": {
                "CameraMobileInput": {"invertVerticalInput": true},
                "FPCameraController": {"cameraSpeed": 200, "upperVerticalLimit": 45}}}]},
            {"name": "Platform", "components": {
                "MovingPlatformOnTrigger": {"movementSpeed": 3, "OneWay": true, "waypoints": ["#a", "#b"]}},
             "children": [{"id": "a", "name": "A", "position": [0, 0, 5]}, {"id": "b", "name": "B"}]}
        ])");
    }

    // Declared before the world, so the assets outlive the objects that point at them.
    testsupport::ContentFixture content;
    engine::World world;
};

TEST_F(PlayerSceneDataTest, FieldsAndReferencesLoadAsWritten)
{
    ASSERT_TRUE(content.Load()) << content.lastError();
    ASSERT_NE(content.LoadScene(world, "Level"), nullptr) << content.lastError();

    auto* hub = world.FindObjectOfType<TouchInputManager>();
    EXPECT_EQ(hub->aimControlType, content.Find<IntVariable>("AimControl"));
    EXPECT_FLOAT_EQ(hub->lookSens, 1.9f);
    EXPECT_FLOAT_EQ(world.FindObjectOfType<DoubleClick>()->timeBetweenClicks, 0.4f);
    auto* walker = world.FindObjectOfType<CustomWalkerController>();
    EXPECT_FLOAT_EQ(walker->jumpInstantMomentum, 9.0f);
    // The field decides what a reference gives: #rig yields the object here, while #body below
    // yields its walker component.
    EXPECT_EQ(walker->cameraTransform.Get(), world.Find("CameraRig"));
    auto* detector = world.FindObjectOfType<WallDetectorInDive>();
    // obstacleLayers is a bit mask: 512 is 1 shifted left by 9, so it holds layer 9.
    EXPECT_TRUE(detector->obstacleLayers.Contains(9));
    EXPECT_EQ(detector->controller.Get(), walker);
    auto* camera = world.FindObjectOfType<FPCameraController>();
    EXPECT_FLOAT_EQ(camera->cameraSpeed, 200.0f);
    // The rig's -10 degrees have to come back signed, not as 350.
    EXPECT_NEAR(camera->GetCurrentXAngle(), -10.0f, 1e-3f);
    auto* platform = world.FindObjectOfType<MovingPlatformOnTrigger>();
    ASSERT_EQ(platform->waypoints.size(), 2u);
    EXPECT_EQ(platform->waypoints[0].Get(), world.Find("A"));
    EXPECT_TRUE(platform->OneWay);
}

TEST_F(PlayerSceneDataTest, AutomaticFireFollowsTheSettingsEvent)
{
    ASSERT_TRUE(content.Load()) << content.lastError();
    ASSERT_NE(content.LoadScene(world, "Level"), nullptr) << content.lastError();
    engine::LogCapture log;
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains("the platform has no Rigidbody: 'Platform'")); // it stays put
    // FireControlType was loaded as 1, which turns automatic fire on.
    ASSERT_TRUE(TouchInputManager::autoFire);
    content.Find<IntVariable>("FireControlType")->InitialValue = 0;
    // Raising the event runs the listener's response, which reads the changed setting; no step
    // follows, so it has to take effect within the call.
    content.Find<GameEvent>("OnSettingsApllied")->Raise();
    EXPECT_FALSE(TouchInputManager::autoFire);
}

} // namespace
