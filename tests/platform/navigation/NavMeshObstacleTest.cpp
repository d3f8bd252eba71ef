/*
 * Checks that an obstacle closes a doorway in an already built mesh and that the doorway opens
 * again when the obstacle moves, stops carving or goes away. The constructor builds the walls and
 * the mesh once; later changes to an obstacle take effect when the world steps, so the tests step
 * at least one frame between a change and a query. Rays over the mesh tell whether a doorway is
 * open, while paths and a walking agent show what follows from it. The second doorway gives a
 * closed one a way round.
 */
#include "NavigationFixture.h"

#include "platform/core/Handle.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationSettings.h"

#include <cmath>
#include <functional>

using namespace engine;

namespace navtest {
namespace {

// The floor split by a wall across z = 0 with two doorways, 3 m wide each: A at x = -6.5 and
// B at x = 6.5. A door panel, an obstacle outside the surface, stands in A when the mesh is built.
class NavMeshObstacleTest : public NavigationTest {
protected:
    static constexpr Vector3 kDoorwayA{-6.5f, 0.0f, 0.0f};
    static constexpr Vector3 kDoorwayB{6.5f, 0.0f, 0.0f};

    NavMeshObstacleTest()
    {
        // The walls cover x = -20 to -8, -5 to 5 and 8 to 20, which leaves the gaps from -8 to -5
        // and from 5 to 8.
        AddBox("Wall West", {-14, 1.5f, 0}, {12, 3, 0.4f});
        AddBox("Wall Middle", {0, 1.5f, 0}, {10, 3, 0.4f});
        AddBox("Wall East", {14, 1.5f, 0}, {12, 3, 0.4f});
        panel = world.CreateGameObject("Panel");
        panel->transform().SetPosition(kDoorwayA + Vector3{0, 1.5f, 0});
        obstacle = panel->AddComponent<NavMeshObstacle>();
        // At 3.2 m the panel overlaps the wall by 0.1 m on either side of the 3 m gap, so no
        // sliver of floor stays open beside it.
        obstacle->size = {3.2f, 3, 0.3f};
        surface->BuildNavMesh();
    }

    // Whether a straight walk over the mesh goes through the doorway.
    static bool Passes(const Vector3& doorway)
    {
        NavMeshHit hit;
        // Raycast returns true when something blocks the way, hence the negation. It also returns
        // false for a start off the mesh, so the points lie 3 m from the doorway, out on the open
        // floor.
        return !NavMesh::Raycast(doorway + Vector3{0, 0, -3}, doorway + Vector3{0, 0, 3}, hit);
    }

    // The return value can be ignored, because a failed calculation leaves the status at
    // PathInvalid.
    static NavMeshPathStatus PathStatus(const Vector3& from, const Vector3& to)
    {
        NavMeshPath path;
        NavMesh::CalculatePath(from, to, path);
        return path.status;
    }

    GameObject* panel = nullptr;
    NavMeshObstacle* obstacle = nullptr;
};

TEST_F(NavMeshObstacleTest, AClosedDoorwayStopsRaysAndThePathGoesRoundThroughTheOther)
{
    EXPECT_FALSE(Passes(kDoorwayA));
    EXPECT_TRUE(Passes(kDoorwayB));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kDoorwayA + Vector3{0, 0, -3}, kDoorwayA + Vector3{0, 0, 3}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The doorways are 13 m apart, so the bound is 26 m, against 6 m straight through A.
    EXPECT_GT(path.length(), 2.0f * Vector3::Distance(kDoorwayA, kDoorwayB)) << "round through B";
}

// With either partition, every point of the floor a metre or more clear of the walls and the
// door is reached itself, not the nearest open point to it.
TEST_F(NavMeshObstacleTest, TheFloorRoundAClosedDoorStaysWalkable)
{
    NavigationSettings settings;
    surface->settings = &settings;
    // In a far corner on one side of the wall, so that points on the other side are reached only
    // through doorway B.
    const Vector3 start{-15, 0, -15};
    for (const RegionPartition partition : {RegionPartition::Watershed, RegionPartition::Monotone}) {
        SCOPED_TRACE(static_cast<int>(partition));
        settings.partition = partition;
        surface->BuildNavMesh();
        int reached = 0;
        for (float x = -19; x <= 19; x += 1.0f)
            for (float z = -19; z <= 19; z += 1.0f) {
                // The panel reaches 1.6 m to either side of the doorway's middle and 0.15 m along
                // z, so with a metre added the limits are about 2.6 m and 1.2 m.
                const bool byTheDoor = std::abs(x - kDoorwayA.x) < 2.6f && std::abs(z) < 1.2f;
                if (std::abs(z) < 1.0f || byTheDoor)
                    continue;
                SCOPED_TRACE(testing::Message() << x << ", " << z);
                NavMeshPath path;
                ASSERT_TRUE(NavMesh::CalculatePath(start, {x, 0, z}, path));
                EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
                EXPECT_LT(Vector3::Distance(path.corners().back(), {x, 0, z}), 0.3f);
                ++reached;
            }
        // The grid has 39 * 39 = 1521 points. The row z = 0 takes out 39 and the door another 12,
        // which leaves 1470, so the bound shows that the loop did not skip most of the floor.
        EXPECT_GT(reached, 1000);
    }
}

// One way to open a doorway. It gets the world too, because destroying the door goes through it.
struct OpeningCase {
    const char* what;
    std::function<void(World& world, GameObject& panel, NavMeshObstacle& obstacle)> open;
};

TEST_F(NavMeshObstacleTest, TheDoorwayOpensWhenItsDoorSlidesAwayIsDisabledOrDestroyed)
{
    const OpeningCase cases[] = {
        {"slid up 5 m", [](World&, GameObject& p, NavMeshObstacle&) {
             p.transform().SetPosition(p.transform().position() + Vector3{0, 5, 0});
         }},
        {"sunk into the floor", [](World&, GameObject& p, NavMeshObstacle&) {
             // The panel's top was at y = 3 and ends at y = 0.1. What still sticks out of the
             // floor is too low to close the way.
             p.transform().SetPosition(p.transform().position() + Vector3{0, -2.9f, 0});
         }},
        {"disabled", [](World&, GameObject&, NavMeshObstacle& o) { o.SetEnabled(false); }},
        {"no longer carving", [](World&, GameObject&, NavMeshObstacle& o) { o.carving = false; }},
        {"its object deactivated", [](World&, GameObject& p, NavMeshObstacle&) { p.SetActive(false); }},
        {"destroyed", [](World& w, GameObject& p, NavMeshObstacle&) { w.Destroy(&p); }},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A door is made afresh for each case, since a case may move, disable or destroy it.
        GameObject* door = world.CreateGameObject("Door");
        door->transform().SetPosition(kDoorwayA + Vector3{0, 1.5f, 0});
        auto* blocking = door->AddComponent<NavMeshObstacle>();
        blocking->size = obstacle->size;
        const engine::Handle<GameObject> held(door); // the destroyed case frees the door
        // The fixture's panel stands in the same doorway and would keep it closed whatever happens
        // to the new door.
        obstacle->SetEnabled(false);
        world.StepFrames(1, kFrame);
        // Proves that the new door alone closes the way; otherwise the check after opening would
        // pass without it.
        ASSERT_FALSE(Passes(kDoorwayA)) << "closed before";
        c.open(world, *door, *blocking);
        world.StepFrames(2, kFrame);
        EXPECT_TRUE(Passes(kDoorwayA));
        EXPECT_TRUE(Passes(kDoorwayB));
        // The handle gives null for the destroyed door. In the other cases the door still exists
        // and is removed here, so it cannot disturb the next one.
        if (GameObject* left = held.Get())
            world.Destroy(left);
        world.StepFrames(1, kFrame);
    }
}

TEST_F(NavMeshObstacleTest, MovedToTheOtherDoorwayItOpensTheOldAndClosesTheNew)
{
    panel->transform().SetPosition(kDoorwayB + Vector3{0, 1.5f, 0});
    // One step must do both jobs, giving back the floor in A and cutting it out in B.
    world.StepFrames(1, kFrame);
    EXPECT_TRUE(Passes(kDoorwayA));
    EXPECT_FALSE(Passes(kDoorwayB));
    EXPECT_EQ(PathStatus(kDoorwayB + Vector3{0, 0, -3}, kDoorwayB + Vector3{0, 0, 3}),
              NavMeshPathStatus::PathComplete)
        << "round through A";

    obstacle->transform().SetRotation(Quaternion::Euler(0, 90, 0)); // along the way, no longer across it
    obstacle->size = {0.3f, 3, 0.3f};
    world.StepFrames(1, kFrame);
    EXPECT_TRUE(Passes(kDoorwayA));
}

TEST_F(NavMeshObstacleTest, AnAgentWaitsAtTheClosedDoorAndWalksThroughOnceItOpens)
{
    // The first panel closes B and the second closes A, so the far side is cut off entirely.
    obstacle->transform().SetPosition(kDoorwayB + Vector3{0, 1.5f, 0});
    GameObject* second = world.CreateGameObject("Second Panel");
    second->transform().SetPosition(kDoorwayA + Vector3{0, 1.5f, 0});
    second->AddComponent<NavMeshObstacle>()->size = obstacle->size;
    world.StepFrames(1, kFrame);
    NavMeshAgent* agent = AddAgent("Grunt", kDoorwayA + Vector3{0, 0, -6});
    // Accepted although no way through exists yet: the agent goes as far as it can.
    ASSERT_TRUE(agent->SetDestination(kDoorwayA + Vector3{0, 0, 6}));
    world.StepFrames(5 * 60, kFrame);
    // The wall's near face is at z = -0.2, so the agent has stayed on its own side.
    EXPECT_LT(agent->transform().position().z, -0.2f) << "no way through either door";

    second->transform().SetPosition(second->transform().position() + Vector3{0, 5, 0});
    // The destination is not set again. The agent has to notice the changed mesh and plan the rest
    // of the way itself.
    world.StepFrames(6 * 60, kFrame);
    EXPECT_GT(agent->transform().position().z, 5.0f) << "through the open doorway";
}

} // namespace
} // namespace navtest
