/*
 * Follows agents through the changes a mesh can undergo while they exist: not built yet, rebuilt,
 * unloaded with its scene, or one of several. The order of adding an agent and building decides
 * what is tested, since an agent added first waits silently while one added too far from an
 * existing mesh logs a warning. Frames are stepped after a change so that agents can act on it,
 * and the checks then compare positions, path state and exact log lines.
 */
#include "NavigationFixture.h"

#include "platform/navigation/NavMesh.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <functional>

using namespace engine;

namespace navtest {
namespace {

using NavMeshLifecycleTest = NavigationTest;

// One call that must fail. Both agents are handed over, so a case can pick the one that stands
// where its failure needs it.
struct OffMeshCase {
    const char* what;
    std::function<bool(NavMeshAgent& onMesh, NavMeshAgent& offMesh)> call; // true: it had an effect
    const char* logged;
};

TEST_F(NavMeshLifecycleTest, OffTheMeshEachCallLogsOneLineAndChangesNothing)
{
    surface->BuildNavMesh();
    NavMeshAgent* onMesh = AddAgent("Walker", {0, 0, 0});
    // The mesh already exists and lies far from this spot, so the agent is told at once that it is
    // not close enough.
    NavMeshAgent* offMesh = AddAgent("Stray", {100, 0, 100});
    EXPECT_TRUE(onMesh->isOnNavMesh());
    EXPECT_FALSE(offMesh->isOnNavMesh());
    EXPECT_EQ(log.Count("NavMeshAgent 'Stray' at (100.00, 0.00, 100.00) is not close enough to a navigation mesh"), 1);
    const OffMeshCase cases[] = {
        {"a destination far off the mesh", [](NavMeshAgent& a, NavMeshAgent&) { return a.SetDestination({0, 0, 60}); },
         "NavMeshAgent 'Walker': no navigation mesh near the destination (0.00, 0.00, 60.00)"},
        {"a destination for an agent off the mesh",
         [](NavMeshAgent&, NavMeshAgent& b) { return b.SetDestination({0, 0, 0}); },
         "NavMeshAgent 'Stray': SetDestination needs the agent on a navigation mesh"},
        {"a warp off the mesh", [](NavMeshAgent& a, NavMeshAgent&) { return a.Warp({0, 0, 60}); },
         "NavMeshAgent 'Walker': cannot warp to (0.00, 0.00, 60.00), no navigation mesh is there"},
        {"a warp of a disabled agent",
         [](NavMeshAgent& a, NavMeshAgent&) {
             // Switched off just for the warp and on again before returning, because the later
             // checks and cases need this agent back on the mesh.
             a.SetEnabled(false);
             const bool warped = a.Warp({5, 0, 5});
             a.SetEnabled(true);
             return warped;
         },
         "NavMeshAgent 'Walker': Warp needs an enabled agent"},
        {"a move off the mesh",
         [](NavMeshAgent&, NavMeshAgent& b) {
             b.Move({1, 0, 0});
             // The result is read from the position: x stays exactly 100 when the move is refused.
             return b.transform().position().x != 100.0f;
         },
         "NavMeshAgent 'Stray': Move needs the agent on a navigation mesh"},
    };
    for (const OffMeshCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The agents are shared by the cases, so the log is emptied to count the lines of this
        // call alone.
        log.Clear();
        EXPECT_FALSE(c.call(*onMesh, *offMesh));
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        // A few frames bring out an effect that would show late, such as an agent setting off
        // although its call returned false.
        world.StepFrames(5, kFrame);
        // The agent rests about 0.1 m above the floor. A tolerance of 0.15 m allows for that and
        // still catches a warp or a walk.
        EXPECT_LT(Vector3::Distance(onMesh->transform().position(), {0, 0.1f, 0}), 0.15f);
        EXPECT_FALSE(onMesh->hasPath());
    }
}

TEST_F(NavMeshLifecycleTest, AnAgentWaitsForTheMeshBuiltUnderIt)
{
    NavMeshAgent* agent = AddAgent("Early", {2, 0, 2});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no mesh yet is no fault";
    surface->BuildNavMesh();
    // No frame is stepped after the build, so the build itself must put the waiting agent on the
    // mesh.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({8, 0, 8}));
}

TEST_F(NavMeshLifecycleTest, ARebuildUnderWalkingAgentsLogsAndTheyWalkOn)
{
    surface->BuildNavMesh();
    NavMeshAgent* first = AddAgent("First", {-10, 0, -5});
    NavMeshAgent* second = AddAgent("Second", {-10, 0, 5});
    first->SetDestination({10, 0, -5});
    second->SetDestination({10, 0, 5});
    world.StepFrames(60, kFrame);
    // The crate covers z = -6 to -4, right across the first agent's line at z = -5, and leaves the
    // second agent's line at z = 5 free. Both agents are under way when the mesh is replaced.
    AddBox("NewCrate", {0, 1, -5}, {2, 2, 2});
    surface->BuildNavMesh();
    // Both agents count as replanned, even the one whose way is still clear, and neither stands
    // where the new mesh has a hole.
    EXPECT_EQ(log.Count("NavMeshSurface 'Level' rebuilt under 2 agents: their paths are planned again; 0 off the new mesh stop"), 1);
    world.StepFrames(60 * 10, kFrame);
    EXPECT_LT(Vector3::Distance(first->transform().position(), {10, 0.1f, -5}), 0.3f) << "round the new crate";
    EXPECT_LT(Vector3::Distance(second->transform().position(), {10, 0.1f, 5}), 0.3f);
}

TEST_F(NavMeshLifecycleTest, AnAgentOnALevelThatIsUnloadedStops)
{
    // The game scene keeps the agent; the level scene brings the floor and its surface.
    world.Destroy(level);
    world.Step(kFrame);
    const int game = world.scenes().AddToBuildTable("Game", [](Scene&) { return true; });
    // The objects made in this callback belong to the arena scene and disappear with it. Returning
    // true reports that the scene loaded.
    const int arena = world.scenes().AddToBuildTable("Arena", [this](Scene&) {
        GameObject* root = world.CreateGameObject("Arena");
        auto* floor = world.CreateGameObject("Floor");
        floor->transform().SetParent(&root->transform());
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {30, 1, 30};
        // The flag is set while the scene is still being filled, and the mesh is built before
        // LoadScene returns, as the agent's state shows straight afterwards.
        root->AddComponent<NavMeshSurface>()->buildOnLoad = true;
        return true;
    });
    world.scenes().LoadScene(game);
    // Added between the two loads, so the agent belongs to the game scene and outlives the arena.
    NavMeshAgent* agent = AddAgent("Visitor", {-10, 0, 0});
    ASSERT_NE(world.scenes().LoadScene(arena, LoadSceneMode::Additive), nullptr);
    ASSERT_TRUE(agent->isOnNavMesh());
    agent->SetDestination({10, 0, 0});
    world.StepFrames(60, kFrame);
    // The agent must really be walking here, or a speed of zero after the unload would prove
    // nothing.
    ASSERT_GT(agent->velocity().magnitude(), 1.0f);

    world.scenes().UnloadSceneAsync(arena);
    // Unloading is asynchronous, so some frames pass before the scene is looked up and the
    // position noted.
    world.StepFrames(10, kFrame);
    EXPECT_EQ(world.scenes().GetSceneByBuildIndex(arena), nullptr);
    const Vector3 left = agent->transform().position();
    world.StepFrames(30, kFrame);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FLOAT_EQ(agent->velocity().magnitude(), 0.0f);
    // An exact comparison over 30 frames: the agent must neither coast on nor drop once its floor
    // is gone.
    EXPECT_EQ(agent->transform().position(), left);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(NavMeshLifecycleTest, EachAgentWalksOnTheMeshUnderIt)
{
    surface->BuildNavMesh();
    GameObject* other = world.CreateGameObject("OtherLevel");
    other->transform().SetPosition({100, 0, 0});
    GameObject* floor = world.CreateGameObject("OtherFloor");
    floor->transform().SetParent(&other->transform());
    // The box is 1 m thick, so a centre at y = 4.5 puts its top at y = 5, where the second agent
    // is placed.
    floor->transform().SetPosition({100, 4.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    other->AddComponent<NavMeshSurface>()->BuildNavMesh();

    NavMeshAgent* here = AddAgent("Here", {0, 0, 0});
    NavMeshAgent* there = AddAgent("There", {100, 5, 0});
    ASSERT_TRUE(here->isOnNavMesh());
    ASSERT_TRUE(there->isOnNavMesh());
    // The target lies on a mesh, but not on the one this agent walks on, so it is refused instead
    // of giving a partial path.
    EXPECT_FALSE(here->SetDestination({100, 5, 5})) << "another level's floor is not reachable from here";
    EXPECT_TRUE(there->SetDestination({105, 5, 5}));
    world.StepFrames(60 * 4, kFrame);
    EXPECT_LT(Vector3::Distance(there->transform().position(), {105, 5.1f, 5}), 0.3f);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({100, 6, 0}, hit, 2.0f));
    EXPECT_NEAR(hit.position.y, 5.0f, 0.15f);
}

TEST_F(NavMeshLifecycleTest, BulletsFindTheAgentWhereItWalks)
{
    NavMeshAgent* agent = AddAgent("Enemy", {-10, 0, 0});
    // The body and capsule are added before the build on purpose, so that the build has the chance
    // to take the agent for an obstacle.
    agent->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    auto* body = agent->gameObject().AddComponent<CapsuleCollider>();
    body->center = {0, 1, 0};
    surface->BuildNavMesh();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-12, 0, 0}, {-8, 0, 0}, path));
    // The straight line from x = -12 to -8 runs through the agent at x = -10, so two corners show
    // that no hole was left there.
    EXPECT_EQ(path.corners().size(), 2u) << "its own capsule is not part of the level";

    agent->SetDestination({10, 0, 0});
    world.StepFrames(60 * 3, kFrame);
    const Vector3 at = agent->transform().position();
    RaycastHit hit;
    // This is a physics ray, not one over the mesh. It starts 10 m to the side of the agent's lane
    // and can hit the capsule only if the collider has moved along with the walking agent.
    ASSERT_TRUE(Physics::Raycast({at.x, 1, -10}, Vector3::forward(), hit, 20.0f));
    EXPECT_EQ(hit.collider, body);
}

} // namespace
} // namespace navtest
