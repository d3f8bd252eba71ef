/*
 * Writes small JSON files into a content fixture, loads them and checks the variable, event and
 * pool that come out. The constructor writes the files, so a test body begins with Load, and
 * LoadScene follows where scene objects are needed. Assets are then looked up through the fixture
 * and scene objects through the world.
 */
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "core/ObjectPooler.h"
#include "platform/core/World.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The shared-state classes as designer data uses them: variables, events and pools from files.
class CoreTypesTest : public testing::Test {
protected:
    CoreTypesTest()
    {
        content.Write("assets/state.json", R"({
            "Kills": {"type": "IntVariable", "InitialValue": 3},
            "OnLevelEnd": {"type": "GameEvent"}
        })");
        content.Write("templates/Shell.json", R"({"name": "Shell"})");
        // The response finds its target by id, "#door", not by the name "Door"; the listener and
        // the pool name an asset and a template from the other files.
        content.WriteScene("Level", R"([
            {"id": "door", "name": "Door"},
            {"name": "Pool", "components": {"ObjectPooler": {"itemsToPool": [
                {"objectToPool": "Shell", "amountToPool": 3, "shouldExpand": false}]}}},
            {"name": "Listener", "components": {"GameEventListener": {"Event": "OnLevelEnd", "OneTime": true,
                "Response": [{"target": "#door", "call": "GameObject.SetActive", "argument": false}]}}}
        ])");
    }

    // Declared before the world, so it outlives the scene objects that refer to its assets.
    testsupport::ContentFixture content;
    World world;
};

TEST_F(CoreTypesTest, VariableStartsAtItsInitialValue)
{
    ASSERT_TRUE(content.Load()) << content.lastError();
    auto* kills = content.Find<slowfire::IntVariable>("Kills");
    ASSERT_NE(kills, nullptr);
    EXPECT_EQ(kills->InitialValue, 3);
    EXPECT_EQ(kills->RuntimeValue, 3);
}

TEST_F(CoreTypesTest, ListenerFromASceneAnswersItsEventWithItsWiredResponse)
{
    ASSERT_TRUE(content.Load()) << content.lastError();
    ASSERT_NE(content.LoadScene(world, "Level"), nullptr) << content.lastError();
    auto* event = content.Find<slowfire::GameEvent>("OnLevelEnd");
    ASSERT_EQ(event->listenerCount(), 1);
    // One raise has to do both: run the wired response and drop the one-time listener.
    event->Raise();
    EXPECT_EQ(world.Find("Door"), nullptr); // deactivated by the response
    EXPECT_EQ(event->listenerCount(), 0);   // one time
}

TEST_F(CoreTypesTest, PoolFromASceneBuildsItsObjectsFromTheNamedTemplate)
{
    ASSERT_TRUE(content.Load()) << content.lastError();
    ASSERT_NE(content.LoadScene(world, "Level"), nullptr) << content.lastError();
    auto* pool = world.Find("Pool")->GetComponent<slowfire::ObjectPooler>();
    // Index 0 is the only entry of itemsToPool, and its size comes from amountToPool.
    EXPECT_EQ(pool->PoolSize(0), 3);
    GameObject* shell = pool->GetPooledObject(0);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->name(), "Shell");
}

} // namespace
