/*
 * Builds navigation meshes over changing colliders and settings, then asks the finished mesh for
 * paths and nearest points to see what the build made of them. A test places or alters its objects
 * first and calls BuildNavMesh afterwards, because the queries answer from the last mesh built,
 * not from the colliders. Open floor gives a straight path of two corners and a sample at the spot
 * itself, while an obstacle adds corners or leaves no mesh within reach. A build that fails must
 * leave the earlier mesh in use.
 */
#include "NavigationFixture.h"

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSettings.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>
#include <functional>

using namespace engine;

namespace navtest {
namespace {

using NavMeshBuildTest = NavigationTest;

constexpr int kDecorLayer = 9;

struct ObstacleCase {
    const char* what;
    std::function<void(GameObject&)> make; // adds the collider to an object at the origin
    bool blocks;
};

TEST_F(NavMeshBuildTest, StaticCollidersOfEveryShapeAreObstacles)
{
    // The object is put at y = 1, so a box 3 m high spans y = -0.5 to 2.5 and cuts through the
    // walking height at y = 0. The cases that must not block mostly reuse that same box, so the
    // one thing changed is what keeps it out of the mesh.
    const ObstacleCase cases[] = {
        {"a box", [](GameObject& o) { o.AddComponent<BoxCollider>()->size = {2, 3, 2}; }, true},
        {"a sphere", [](GameObject& o) { o.AddComponent<SphereCollider>()->radius = 1.5f; }, true},
        {"a capsule",
         [](GameObject& o) {
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->radius = 1.0f;
             capsule->height = 4.0f;
         },
         true},
        {"a mesh wall",
         [](GameObject& o) {
             // The quad starts at the object's own height, so in the world it hangs from y = 1 to
             // y = 4. It blocks by taking the headroom over the floor, without touching it.
             o.AddComponent<MeshCollider>()->SetMesh({{0, 0, -2}, {0, 0, 2}, {0, 3, 2}, {0, 3, -2}}, {0, 1, 2, 0, 2, 3});
         },
         true},
        {"a turned, scaled box",
         [](GameObject& o) {
             o.transform().SetEulerAngles({0, 45, 0});
             o.transform().SetLocalScale({2, 3, 2});
             o.AddComponent<BoxCollider>();
         },
         true},
        {"a trigger", [](GameObject& o) { o.AddComponent<BoxCollider>()->isTrigger = true; }, false},
        {"a box on a layer the surface leaves out",
         [](GameObject& o) {
             o.SetLayer(kDecorLayer);
             o.AddComponent<BoxCollider>()->size = {2, 3, 2};
         },
         false},
        {"a box with a body",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>()->size = {2, 3, 2};
             // The body makes the box a moving thing, which the build leaves out although the
             // collider itself is unchanged.
             o.AddComponent<Rigidbody>();
         },
         false},
        {"an inactive box",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>()->size = {2, 3, 2};
             o.SetActive(false);
         },
         false},
    };
    // Clears the one bit of the decor layer, so the floor and the other obstacles are still
    // collected.
    surface->layerMask = LayerMask::Everything().value & ~LayerMask::Of(kDecorLayer).value;
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* obstacle = world.CreateGameObject("Obstacle");
        // Without this parent the box would not lie under the surface, and even the blocking cases
        // would leave the floor open.
        obstacle->transform().SetParent(&level->transform());
        obstacle->transform().SetPosition({0, 1, 0});
        c.make(*obstacle);
        surface->BuildNavMesh();
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
        // A straight walk has a start and an end corner, so a third corner means the path bends
        // round something.
        EXPECT_EQ(path.corners().size() > 2, c.blocks);
        NavMeshHit hit;
        // The reach of 0.2 m is shorter than the clearance kept round a solid, so the floor beside
        // the obstacle cannot answer for the floor inside it.
        EXPECT_EQ(NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f), !c.blocks) << "no floor is left inside a solid";
        world.Destroy(obstacle);
        // The frame lets the destruction take effect, so that this obstacle is not collected again
        // by the next case's build.
        world.Step(kFrame);
    }
}

TEST_F(NavMeshBuildTest, ASurfaceCollectsUnderItselfOrFromItsWholeScene)
{
    GameObject* apart = world.CreateGameObject("Apart"); // not under the level
    apart->transform().SetPosition({0, 1, 0});
    apart->AddComponent<BoxCollider>()->size = {2, 3, 2};
    NavMeshHit hit;
    for (const CollectObjects collect : {CollectObjects::Children, CollectObjects::Scene}) {
        surface->collectObjects = collect;
        surface->BuildNavMesh();
        // The box covers the origin. Children leaves it out and the floor there stays; Scene takes
        // it in and the sample fails.
        EXPECT_EQ(NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f), collect == CollectObjects::Children);
    }
}

TEST_F(NavMeshBuildTest, EitherPartitionBuildsAMeshRoundTheObstacles)
{
    AddBox("Wall", {0, 1.5f, 0}, {12, 3, 1});
    NavigationSettings settings;
    surface->settings = &settings;
    for (const RegionPartition partition : {RegionPartition::Watershed, RegionPartition::Monotone}) {
        SCOPED_TRACE(static_cast<int>(partition));
        // The surface holds a pointer to these settings, so the change counts from the next build
        // without assigning them again.
        settings.partition = partition;
        surface->BuildNavMesh();
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        // Round an end of the wall (6 m out, 1 m thick) with the agent's clearance, and no further.
        EXPECT_GT(path.length(), 2.0f * std::hypot(6.0f, 4.5f) + 1.0f);
        // The bounds are 2 * 7.5 + 1 = 16 m, the tight line over the wall's corners, and about 2 *
        // 8.32 + 2.5 = 19.1 m, which allows 1 m of clearance past its end.
        EXPECT_LT(path.length(), 2.0f * std::hypot(7.0f, 4.5f) + 2.5f);
    }
}

TEST_F(NavMeshBuildTest, NoFloorIsLeftInsideATallBuilding)
{
    AddBox("Block", {0, 2, 0}, {8, 4, 8});
    surface->BuildNavMesh();
    NavMeshHit hit;
    // The walls are 4 m away and the roof 4 m up, so a reach of 1 m can find only floor left
    // inside the block.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f));
    ASSERT_TRUE(NavMesh::SamplePosition({0, 4, 0}, hit, 0.5f)) << "its roof is walkable";
    NavMeshPath path;
    // CalculatePath still returns true for a partial path, so the status has to be checked
    // separately.
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {0, 4, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial) << "but not reached from the floor";
}

TEST_F(NavMeshBuildTest, RampsAndStepsFollowTheSettings)
{
    NavigationSettings settings;
    settings.stepHeight = 0.5f;
    settings.maxSlope = 30.0f;
    surface->settings = &settings;
    AddBox("LowStep", {-8, 0.2f, 0}, {4, 0.4f, 4});
    AddBox("HighStep", {8, 0.4f, 0}, {4, 0.8f, 4});
    // Both ramps are centred at floor height, so their lower halves are buried and the slopes rise
    // out of the floor without a lip that would count as a step.
    BoxCollider* gentle = AddBox("GentleRamp", {0, 0, 8}, {2.5f, 0.2f, 8});
    gentle->transform().SetEulerAngles({-20, 0, 0});
    BoxCollider* steep = AddBox("SteepRamp", {0, 0, -8}, {2.5f, 0.2f, 8});
    steep->transform().SetEulerAngles({-40, 0, 0});
    surface->BuildNavMesh();
    NavMeshPath path;
    // The distance check is needed besides the status: the path must end on the target itself, not
    // on some lower floor near it.
    const auto reaches = [&](const Vector3& to) {
        return NavMesh::CalculatePath({-14, 0, 14}, to, path) && path.status == NavMeshPathStatus::PathComplete &&
               Vector3::Distance(path.corners().back(), to) < 0.3f;
    };
    EXPECT_TRUE(reaches({-8, 0.4f, 0})) << "a 0.4 m step";
    EXPECT_FALSE(reaches({8, 0.8f, 0})) << "a 0.8 m step";
    // The raised ends of the ramps, seen from above.
    NavMeshHit gentleTop;
    NavMeshHit steepTop;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 3, 11}, gentleTop, 3.5f));
    // From y = 5 a reach of 6 m gets down to the floor and about 3.3 m sideways, so a sample is
    // found even when the ramp has no mesh. Its height then tells which of the two was hit.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 5, -5.5f}, steepTop, 6.0f));
    EXPECT_GT(gentleTop.position.y, 0.8f);
    EXPECT_TRUE(reaches(gentleTop.position)) << "a 20 degree ramp";
    EXPECT_LT(steepTop.position.y, 0.3f) << "a 40 degree ramp is not walked";
}

TEST_F(NavMeshBuildTest, ABadBuildLogsAndKeepsTheMeshItHad)
{
    surface->BuildNavMesh();
    ASSERT_TRUE(surface->hasData());
    NavigationSettings broken;
    broken.SetName("Broken");
    // A cell size of zero is refused before anything is replaced, so the mesh from the first build
    // survives.
    broken.cellSize = 0.0f;
    surface->settings = &broken;
    surface->BuildNavMesh();
    EXPECT_EQ(log.Count("NavigationSettings 'Broken': sizes must not be negative"), 1);
    EXPECT_TRUE(surface->hasData());

    surface->settings = nullptr;
    // The floor is the last collider under the level, so this build fails for want of input and
    // not because of its settings.
    world.Destroy(world.Find("Floor"));
    world.Step(kFrame);
    surface->BuildNavMesh();
    EXPECT_EQ(log.Count("NavMeshSurface 'Level': no navigation mesh built: no static colliders under it"), 1);
    EXPECT_TRUE(surface->hasData());
    surface->RemoveData();
    EXPECT_FALSE(surface->hasData());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f));
}

TEST_F(NavMeshBuildTest, AMeshColliderFloorIsWalked)
{
    GameObject* terrace = world.CreateGameObject("Terrace");
    terrace->transform().SetPosition({200, 3, 0});
    terrace->AddComponent<MeshCollider>()->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                   {0, 1, 2, 0, 2, 3});
    // The surface sits on the same object as the collider, so it must collect from itself as well
    // as from its children. The fixture's own surface stays unbuilt in this test.
    terrace->AddComponent<NavMeshSurface>()->BuildNavMesh();
    NavMeshAgent* agent = AddAgent("Walker", {195, 3, 0});
    ASSERT_TRUE(agent->SetDestination({205, 3, 0}));
    world.StepFrames(60 * 5, kFrame);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {205, 3.1f, 0}), 0.3f);
}

} // namespace
} // namespace navtest
