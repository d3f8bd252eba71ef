/*
 * Loads scenes and settings from data files and checks that the navigation parts arrive in the
 * world as written, with the mesh built during the load. The way in has a fixed order: register
 * the types, load the folder into the library, add its scenes to the world's build table, then
 * load a scene. A failure at one of these steps ends the chain and leaves its message in the
 * library's lastError. The tests work on temporary copies of the fixture, except the last one,
 * which loads the game's own content.
 */
#include "NavigationFixture.h"

#include "GameTypes.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSettings.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace navtest {
namespace {

namespace fs = std::filesystem;

std::string FixtureFolder()
{
    // Three steps up from this source file lead to the tests folder, so the source tree must be
    // present when the test runs.
    return (fs::path(__FILE__).parent_path().parent_path().parent_path() / "fixtures/navigation").string();
}

// The arena of tests/fixtures/navigation: a guard placed before the level whose surface is
// built when it loads, a pillar and a boulder on the floor.
class NavigationDataTest : public testing::Test {
protected:
    // The types must be known before the library reads a file that uses them.
    NavigationDataTest() { slowfire::RegisterGameTypes(types); }

    bool LoadArena()
    {
        // Stops at the first step that fails, so lastError still describes that step when the test
        // prints it.
        if (!library.Load(folder.path()) || !library.AddScenesToBuildTable(world))
            return false;
        return world.scenes().LoadScene(0) != nullptr;
    }
    void CopyFixture() { fs::copy(FixtureFolder(), folder.path(), fs::copy_options::recursive); }

    LogCapture log;
    TypeRegistry types;
    // Takes the registry by reference, so types has to stay declared before it.
    ContentLibrary library{types};
    testsupport::TempFolder folder;
    World world;
};

TEST_F(NavigationDataTest, ALevelBuiltAtLoadHasItsAgentsOnTheMesh)
{
    CopyFixture();
    ASSERT_TRUE(LoadArena()) << library.lastError();
    auto* guard = world.Find("Guard")->GetComponent<NavMeshAgent>();
    auto* arena = world.Find("Arena")->GetComponent<NavMeshSurface>();
    ASSERT_TRUE(arena->hasData());
    EXPECT_EQ(arena->settings, library.Find<NavigationSettings>("ArenaNavigation"));
    // The guard comes before the level in the scene, so it existed without a mesh and was picked
    // up when the surface was built.
    EXPECT_TRUE(guard->isOnNavMesh()) << "before any first frame";
    EXPECT_FLOAT_EQ(guard->speed, 5.0f);
    EXPECT_FLOAT_EQ(guard->stoppingDistance, 0.5f);
    EXPECT_FALSE(guard->updateRotation);

    ASSERT_TRUE(guard->SetDestination({8, 0, 0}));
    world.StepFrames(60 * 6, kFrame);
    const Vector3 at = guard->transform().position();
    // The target takes the agent's own height, so only the distance along the floor is compared
    // with the stopping distance of 0.5 m.
    EXPECT_NEAR(Vector3::Distance(at, {8, at.y, 0}), 0.5f, 0.15f) << "past the pillar to its stopping distance";
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f)) << "the pillar stands in the mesh";
    EXPECT_FALSE(NavMesh::SamplePosition({4, 0, 4}, hit, 0.5f)) << "and the boulder";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// One edit to a fixture file and the message it must cause. The text to replace has to occur in
// the file exactly as written here.
struct BadField {
    const char* file;
    const char* from;
    const char* to;
    const char* error;
};

TEST_F(NavigationDataTest, AFaultInTheDataNamesTheFileAndPath)
{
    const BadField cases[] = {
        {"scenes/arena.json", R"("speed": 5)", R"("speed": "fast")",
         "arena.json: objects[0].components.NavMeshAgent.speed: expected a number, got \"fast\""},
        {"scenes/arena.json", R"("buildOnLoad": true)", R"("buildOnLoad": true, "tileSize": 32)",
         "arena.json: objects[1].components.NavMeshSurface.tileSize: unknown field"},
        {"scenes/arena.json", R"("settings": "ArenaNavigation")", R"("settings": "Nowhere")",
         "arena.json: objects[1].components.NavMeshSurface.settings: no shared asset named \"Nowhere\""},
        {"assets/navigation.json", R"("agentRadius": 0.4)", R"("agentRadius": [0.4])",
         "navigation.json: ArenaNavigation.agentRadius: expected a number"},
    };
    for (const BadField& c : cases) {
        SCOPED_TRACE(c.error);
        // A fresh folder, registry, library and world for each case keep one fault from showing up
        // in the next.
        testsupport::TempFolder caseFolder;
        fs::copy(FixtureFolder(), caseFolder.path(), fs::copy_options::recursive);
        std::string text = caseFolder.Read(c.file);
        // Changes the first match only. If the text is not in the file, replace throws
        // std::out_of_range, so a fixture that has drifted fails the test loudly.
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        caseFolder.Write(c.file, text);
        TypeRegistry caseTypes;
        slowfire::RegisterGameTypes(caseTypes);
        ContentLibrary caseLibrary(caseTypes);
        World caseWorld;
        // Some faults show when the files are read and others when the scene is loaded, so the
        // case counts as failed whichever step refuses it.
        const bool loaded = caseLibrary.Load(caseFolder.path()) && caseLibrary.AddScenesToBuildTable(caseWorld) &&
                            caseWorld.scenes().LoadScene(0) != nullptr;
        EXPECT_FALSE(loaded);
        // Searches within the message, which may hold more text around the expected part.
        EXPECT_NE(caseLibrary.lastError().find(c.error), std::string::npos) << caseLibrary.lastError();
    }
}

std::string ContentFolder()
{
    // The environment variable takes precedence, so the test can run against content kept
    // elsewhere.
    if (const char* content = std::getenv("SLOWFIRE_CONTENT"))
        return content;
    // Otherwise the content folder beside tests is used. The normalising works on the text of the
    // path alone and does not need the folder to exist.
    return (fs::path(__FILE__).parent_path() / "../../../content").lexically_normal().string();
}

TEST_F(NavigationDataTest, TheRangeLoadsWithItsNavigationMesh)
{
    ASSERT_TRUE(library.Load(ContentFolder())) << library.lastError();
    ASSERT_TRUE(library.AddScenesToBuildTable(world));
    // Looked up by name, because the scene's place in the build table depends on the content.
    ASSERT_NE(world.scenes().LoadScene(world.scenes().BuildIndexOf("Range")), nullptr) << library.lastError();
    const auto* surface = world.FindObjectOfType<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->hasData());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {0, 0, 25}, path)) << "from the firing line downrange";
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Only errors fail this test; unlike the arena, the real content may log warnings.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace navtest
