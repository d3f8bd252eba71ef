/*
 * Checks that time settings written as JSON reach the live components, and that an event asset can
 * pause the game. Both tests pass their TimeManager fields to WriteScene, load the result into the
 * fixture's world with LoadGame, then read the components or the captured log. The asset file is
 * written in the constructor, so it is in place before either load.
 */
#include "core/GameEvent.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "support/ContentFixture.h"
#include "time/BulletStopAbility.h"
#include "time/TimeManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Time control as designer data sets it up: fields from a scene file, and a designer-wired
// call that pauses the game.
class TimeTypesTest : public testing::Test {
protected:
    TimeTypesTest()
    {
        content.Write("assets/time.json", R"({
            "UnlockSlowMoCoolDown": {"type": "IntVariable", "InitialValue": 1},
            "OnLevelEnd": {"type": "GameEvent"}
        })");
    }
    void WriteScene(const char* timeManagerFields)
    {
        // The caller's text becomes the whole TimeManager value, so it must be a JSON object with
        // its own braces.
        content.WriteScene("Game", std::string(R"([
            {"id": "time", "name": "TimeManager", "components": {"TimeManager": )") +
                                       timeManagerFields + R"(}},
            {"name": "Player", "components": {"BulletStopAbility": {"range": 10, "layer": 65536}}},
            {"name": "LevelEnd", "components": {"GameEventListener": {"Event": "OnLevelEnd",
                "Response": [{"target": "#time", "call": "TimeManager.PauseGame", "argument": 0.25}]}}}
        ])");
    }
    bool LoadGame() { return content.Load() && content.LoadScene(world, "Game") != nullptr; }

    testsupport::ContentFixture content;
    World world;
};

TEST_F(TimeTypesTest, ASceneSetsTheTimeFieldsAndWiresAPause)
{
    WriteScene(R"({"slowDownFactor": 0.1, "slowMoCoolDown": 5, "unlockSlowMoCoolDown": "UnlockSlowMoCoolDown"})");
    ASSERT_TRUE(LoadGame()) << content.lastError();

    auto* manager = world.Find("TimeManager")->GetComponent<slowfire::TimeManager>();
    EXPECT_FLOAT_EQ(manager->slowDownFactor, 0.1f);
    EXPECT_FLOAT_EQ(manager->slowMoCoolDown, 5.0f);
    ASSERT_NE(manager->unlockSlowMoCoolDown, nullptr);
    auto* field = world.Find("Player")->GetComponent<slowfire::BulletStopAbility>();
    EXPECT_FLOAT_EQ(field->range, 10.0f);
    // The scene's 65536 is 2 to the power 16, so only bit 16 of the mask is set.
    EXPECT_EQ(field->layer, 1u << 16);

    // The listener answers within this call: its wired response runs PauseGame with 0.25, which is
    // the time scale read below without a frame being stepped.
    content.Find<slowfire::GameEvent>("OnLevelEnd")->Raise();
    EXPECT_TRUE(slowfire::TimeManager::isPause);
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.25f);
}

TEST_F(TimeTypesTest, AMisspelledTimeFieldFailsTheLoadWithItsPlace)
{
    // Has to exist before the load to catch what the load logs.
    LogCapture log;
    WriteScene(R"({"slowDownFactr": 0.1})");
    EXPECT_FALSE(LoadGame());
    // The time manager is the first entry of the scene's list, hence objects[0].
    EXPECT_TRUE(log.Contains("objects[0].components.TimeManager.slowDownFactr: unknown field"));
}

} // namespace
