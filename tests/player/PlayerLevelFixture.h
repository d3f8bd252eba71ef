#pragma once
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Screen.h"
#include "player/CustomWalkerController.h"
#include "player/FPCameraController.h"
#include "support/ContentFixture.h"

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

// HUD zones of the player rig on a 1920 x 1080 screen, where a canvas unit is a pixel.
constexpr Vector2 kLookSpot{1000, 600};
constexpr Vector2 kFireButton{1710, 210};
constexpr Vector2 kReloadButton{1737, 446};
constexpr Vector2 kStickCentre{280, 280};
constexpr float kStickRadius = 160;

// The platform test level from content/, with the player rig in it, driven by scripted
// touches on the rig's HUD.
class PlayerLevelTest : public testing::Test {
protected:
    PlayerLevelTest()
    {
        loaded = content.Load(testsupport::GameContentFolder());
        engine::Screen::Ensure(world).SetResolution(1920, 1080);
        aimControl = content.Find<slowfire::IntVariable>("AimControl");
        characterState = content.Find<slowfire::IntVariable>("PlayerControllerState");
        stateChanged = content.Find<slowfire::GameEvent>("PlayerControllerStateChanged");
    }

    // Loads the level next to what the test made; the player stands at 'feet' after half a
    // second to settle.
    void AddPlayer(const Vector3& feet = Vector3::zero())
    {
        ASSERT_TRUE(loaded) << content.lastError();
        ASSERT_NE(content.LoadScene(world, "PlatformTest", engine::LoadSceneMode::Additive), nullptr)
            << content.lastError();
        body = world.FindObjectOfType<slowfire::CustomWalkerController>();
        ASSERT_NE(body, nullptr);
        body->Teleport(feet);
        camera = body->GetComponentInChildren<slowfire::FPCameraController>();
        Seconds(0.5f);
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

    // The content outlives the world, whose objects point at its assets.
    testsupport::ContentFixture content;
    bool loaded = false;
    engine::World world;
    engine::ScriptedInput script{world};
    slowfire::IntVariable* aimControl = nullptr;
    slowfire::IntVariable* characterState = nullptr;
    slowfire::GameEvent* stateChanged = nullptr;
    slowfire::CustomWalkerController* body = nullptr;
    slowfire::FPCameraController* camera = nullptr;
};

} // namespace player_tests
