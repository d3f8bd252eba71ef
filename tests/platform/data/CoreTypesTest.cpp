/*
 * Game classes are created here from JSON files, as designers write them, and then used at run
 * time. The fixture writes a small content folder; each test loads it into the library and checks
 * a variable, an event with a wired response, or an object pool. The latter two also need the
 * library's scenes put into the world's build table before scene 0 is loaded.
 */
#include "GameTypes.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "core/ObjectPooler.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The shared-state classes as designer data uses them: variables, events and pools from files.
class CoreTypesTest : public testing::Test {
protected:
    CoreTypesTest()
    {
        // Comes before any Load, because the files name their types as text and the registry is
        // what the library looks them up in.
        slowfire::RegisterGameTypes(types);
        folder.Write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "scenes/level.json"}]})");
        folder.Write("assets/state.json", R"({
            "Kills": {"type": "IntVariable", "InitialValue": 3},
            "OnLevelEnd": {"type": "GameEvent"}
        })");
        folder.Write("templates/Shell.json", R"({"name": "Shell"})");
        // The pool names its template and the listener its event by the names in the files above;
        // #door points at the object with that id in this scene.
        folder.Write("scenes/level.json", R"({"objects": [
            {"id": "door", "name": "Door"},
            {"name": "Pool", "components": {"ObjectPooler": {"itemsToPool": [
                {"objectToPool": "Shell", "amountToPool": 3, "shouldExpand": false}]}}},
            {"name": "Listener", "components": {"GameEventListener": {"Event": "OnLevelEnd", "OneTime": true,
                "Response": [{"target": "#door", "call": "GameObject.SetActive", "argument": false}]}}}
        ]})");
    }

    TypeRegistry types;
    // Built on types, so it must stay declared after it.
    ContentLibrary library{types};
    testsupport::TempFolder folder;
    World world;
};

TEST_F(CoreTypesTest, VariableStartsAtItsInitialValue)
{
    ASSERT_TRUE(library.Load(folder.path())) << library.lastError();
    auto* kills = library.Find<slowfire::IntVariable>("Kills");
    ASSERT_NE(kills, nullptr);
    EXPECT_EQ(kills->InitialValue, 3);
    // The runtime value is filled from InitialValue by the load itself; no scene or step is
    // involved.
    EXPECT_EQ(kills->RuntimeValue, 3);
}

TEST_F(CoreTypesTest, ListenerFromASceneAnswersItsEventWithItsWiredResponse)
{
    ASSERT_TRUE(library.Load(folder.path())) << library.lastError();
    library.AddScenesToBuildTable(world);
    ASSERT_NE(world.scenes().LoadScene(0), nullptr) << library.lastError();
    auto* event = library.Find<slowfire::GameEvent>("OnLevelEnd");
    ASSERT_EQ(event->listenerCount(), 1);
    event->Raise();
    // Find passes over inactive objects, so null here means the door was switched off, not that it
    // was destroyed.
    EXPECT_EQ(world.Find("Door"), nullptr); // deactivated by the response
    EXPECT_EQ(event->listenerCount(), 0);   // one time
}

TEST_F(CoreTypesTest, PoolFromASceneBuildsItsObjectsFromTheNamedTemplate)
{
    ASSERT_TRUE(library.Load(folder.path())) << library.lastError();
    library.AddScenesToBuildTable(world);
    ASSERT_NE(world.scenes().LoadScene(0), nullptr) << library.lastError();
    auto* pool = world.Find("Pool")->GetComponent<slowfire::ObjectPooler>();
    // The pool is filled once the scene has loaded, before a step: three shells, as amountToPool
    // asks.
    EXPECT_EQ(pool->PoolSize(0), 3);
    GameObject* shell = pool->GetPooledObject(0);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->name(), "Shell");
}

} // namespace
