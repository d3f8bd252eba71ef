#pragma once
#include "GameTypes.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Screen.h"
#include "player/CustomWalkerController.h"
#include "player/FPCameraController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

inline std::string ContentFolder()
{
    if (const char* folder = std::getenv("SLOWFIRE_CONTENT"))
        return folder;
    return (std::filesystem::path(__FILE__).parent_path() / "../../content").lexically_normal().string();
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
        slowfire::RegisterGameTypes(types);
        loaded = library.Load(ContentFolder());
        engine::Screen::Ensure(world).SetResolution(1920, 1080);
        if (!loaded)
            return;
        aimControl = library.Find<slowfire::IntVariable>("AimControl");
        characterState = library.Find<slowfire::IntVariable>("PlayerControllerState");
        stateChanged = library.Find<slowfire::GameEvent>("PlayerControllerStateChanged");
    }

    // Loads the level next to what the test made; the player stands at 'feet' after half a
    // second to settle.
    void AddPlayer(const Vector3& feet = Vector3::zero())
    {
        ASSERT_TRUE(loaded) << library.lastError();
        ASSERT_TRUE(library.AddScenesToBuildTable(world));
        ASSERT_NE(world.scenes().LoadScene(SceneIndex("PlatformTest"), engine::LoadSceneMode::Additive), nullptr) << library.lastError();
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

    int SceneIndex(const std::string& name) const
    {
        const auto& table = library.buildTable();
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    // The content outlives the world, whose objects point at its assets.
    engine::TypeRegistry types;
    engine::ContentLibrary library{types};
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
