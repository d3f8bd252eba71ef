/*
 * Puts rays, nearest-point samples and paths to a mesh with known walls and compares the answers
 * with distances worked out from the geometry. The constructor builds the mesh after placing the
 * wall and the crate, and a test that moves or adds a box has to build it again before asking. The
 * tolerances allow for a mesh made of cells, whose edges do not fall exactly on the computed line.
 */
#include "NavigationFixture.h"

#include "platform/navigation/NavMesh.h"

#include <cmath>

using namespace engine;

namespace navtest {
namespace {

// The floor with a wall across it at z = 5 (from x = -20 to 4, so the way round is at x > 4)
// and a box standing alone at x = -10, z = -10.
class NavMeshQueryTest : public NavigationTest {
protected:
    NavMeshQueryTest()
    {
        wall = AddBox("Wall", {-8, 1.5f, 5}, {24, 3, 1});
        AddBox("Crate", {-10, 1, -10}, {2, 2, 2});
        surface->BuildNavMesh();
    }

    BoxCollider* wall = nullptr;
};

struct RayCase {
    const char* what;
    Vector3 from;
    Vector3 to;
    bool blocked;
    // Length of the ray up to where it stops, or its full length when nothing blocks it.
    float distance;
};

TEST_F(NavMeshQueryTest, ARayStopsAtAWallKeptClearByTheAgentRadius)
{
    const RayCase cases[] = {
        {"across open floor", {0, 0, -5}, {10, 0, -5}, false, 10.0f},
        {"into the wall", {-5, 0, 0}, {-5, 0, 10}, true, 4.5f - 0.5f},
        {"into the crate", {-10, 0, -4}, {-10, 0, -14}, true, 5.0f - 0.5f},
        {"to the floor's edge", {0, 0, -10}, {0, 0, -30}, true, 10.0f - 0.5f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::Raycast(c.from, c.to, hit), c.blocked);
        EXPECT_EQ(hit.hit, c.blocked);
        EXPECT_NEAR(hit.distance, c.distance, 0.4f) << "within two cells";
        // A blocked ray reports a unit normal, a free one a zero vector.
        EXPECT_NEAR(hit.normal.magnitude(), c.blocked ? 1.0f : 0.0f, 0.01f);
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::Raycast({100, 0, 100}, {0, 0, 0}, hit)) << "off every mesh";
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshQueryTest, SamplingFindsTheNearestPointWithinReach)
{
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 2, 3}, hit, 3.0f));
    EXPECT_NEAR(hit.position.x, 3.0f, 0.01f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    EXPECT_NEAR(hit.distance, 2.0f, 0.15f);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 2, 3}, hit, 1.0f));
    // The crate's sides are 1 m away and the mesh keeps further off still, so 0.9 m reaches no
    // floor.
    EXPECT_FALSE(NavMesh::SamplePosition({-10, 0, -10}, hit, 0.9f)) << "inside the crate is off the mesh";
}

TEST_F(NavMeshQueryTest, MovingABoxAndRebuildingChangesThePath)
{
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {-10, 0, 10}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    const float roundTheEast = path.length();
    // From x = -10 to the wall's end at x = 4 is 14 m, walked there and back.
    EXPECT_GT(roundTheEast, 2.0f * 14.0f) << "round the wall's end at x = 4";

    wall->transform().SetPosition({8, 1.5f, 5}); // now from x = -4 to 20: the way is round the west
    surface->BuildNavMesh();
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {-10, 0, 10}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The west end is 6 m away instead of 14 m, which saves about 16 m; asking for 10 m leaves
    // room for the corners.
    EXPECT_LT(path.length(), roundTheEast - 10.0f);
    for (const Vector3& corner : path.corners())
        EXPECT_LT(corner.x, -3.0f);
}

TEST_F(NavMeshQueryTest, APathToAnIslandIsPartialAndOneOffTheMeshInvalid)
{
    AddBox("Fence", {0, 1.5f, 15}, {40, 3, 1}); // closes off z > 15
    surface->BuildNavMesh();
    NavMeshPath path;
    // An unreachable point that is on the mesh still gives a path, which ends on the near side of
    // the fence.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {0, 0, 18}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners().back().z, 15.0f);

    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {0, 0, 60}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    // The path object still held the partial route, so a failed call must also clear the old
    // corners.
    EXPECT_TRUE(path.corners().empty());
}

} // namespace
} // namespace navtest
