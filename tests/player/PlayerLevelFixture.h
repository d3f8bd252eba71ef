#pragma once
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Screen.h"
#include "player/CustomWalkerController.h"
#include "player/FPCameraController.h"
#include "player/PlatformTestLevel.h"
#include "player/PlayerRig.h"

#include <gtest/gtest.h>

namespace player_tests {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 0.02f; // one physics step a frame

inline void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
    EXPECT_NEAR(actual.z, expected.z, 0.05f);
}

// HUD zones on a 1920 x 1080 screen, where a canvas unit is a pixel.
constexpr Vector2 kLookSpot{1000, 600};
constexpr Vector2 kFireButton{1710, 350};
constexpr Vector2 kReloadButton{1490, 170};
constexpr Vector2 kStickCentre{280, 280};
constexpr float kStickRadius = 160;

// The test level with the player rig, driven by scripted touches on the rig's HUD.
class PlayerLevelTest : public testing::Test {
protected:
    PlayerLevelTest()
    {
        engine::Screen::Ensure(world).SetResolution(1920, 1080);
        engine::PhysicsWorld::Ensure(world);
        world.Instantiate(slowfire::PlatformTestLevel::Template());
        aimControl.InitialValue = 1; // touchpad
        assets.aimControlType = &aimControl;
        assets.fireControlType = &fireControl;
        assets.controlType = &controlType;
        assets.characterState = &characterState;
        assets.characterStateEvent = &stateChanged;
        assets.obstacleLayers = 1u << slowfire::PlatformTestLevel::kObstacleLayer;
    }

    void AddPlayer(const Vector3& feet = Vector3::zero())
    {
        rig = world.Instantiate(slowfire::PlayerRig::Template(assets));
        body = rig->transform().Find("Player")->gameObject().GetComponent<slowfire::CustomWalkerController>();
        body->Teleport(feet);
        camera = body->GetComponentInChildren<slowfire::FPCameraController>();
        Seconds(0.5f); // settle on the ground
    }

    void Seconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    // A finger on the reload button, twice, 'secondsApart' of real time apart.
    void DoubleTapReload(float secondsApart = 0.2f)
    {
        Touch(kReloadButton);
        Seconds(secondsApart);
        Touch(kReloadButton);
    }
    void Touch(Vector2 at)
    {
        script.TouchDown(1, at);
        world.Step(kFrame);
        script.TouchUp(1);
        world.Step(kFrame);
    }
    Vector3 Feet() const { return body->transform().position(); }
    Vector3 HorizontalMomentum() const { return Vector3::ProjectOnPlane(body->GetMomentum(), Vector3::up()); }

    // The assets outlive the world, whose objects point at them.
    slowfire::IntVariable aimControl;
    slowfire::IntVariable fireControl;
    slowfire::IntVariable controlType;
    slowfire::IntVariable characterState;
    slowfire::GameEvent stateChanged;
    slowfire::PlayerRig::Assets assets;
    engine::World world;
    engine::ScriptedInput script{world};
    GameObject* rig = nullptr;
    slowfire::CustomWalkerController* body = nullptr;
    slowfire::FPCameraController* camera = nullptr;
};

} // namespace player_tests
