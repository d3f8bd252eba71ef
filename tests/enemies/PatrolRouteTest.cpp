/*
 * Follows an enemy's progress along a patrol route: which node it heads for, when it moves on to
 * the next, and what it does when the route is damaged or absent. Most tests set the walker's
 * position by hand and ask for the next destination, so they need neither mesh nor animator. The
 * last one lets a real grunt walk the same kind of loop on a navigation mesh and compares the
 * order of nodes.
 */
#include "EnemyLevel.h"

#include "enemies/EnemyStateController.h"
#include "enemies/PatrolPath.h"
#include "enemies/WaypointContainer.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace enemytest {
namespace {

using engine::Vector3;
using slowfire::EnemyStateController;
using slowfire::PatrolPath;

class PatrolRouteTest : public EnemyLevel {
protected:
    // A mood controller on its own object, walking 'path'.
    EnemyStateController* Walker(PatrolPath* path, bool inverseOrder)
    {
        auto* moods = world.CreateGameObject("Walker")->AddComponent<EnemyStateController>();
        moods->patrolPath = path;
        moods->inverseOrder = inverseOrder;
        return moods;
    }

    // The node indices walked to when the walker reaches each node in turn.
    static std::vector<int> Walk(EnemyStateController& moods, int steps)
    {
        // The starting node is recorded too, so 4 steps give 5 entries.
        std::vector<int> visited{moods.pathDestinationNodeIndex};
        for (int i = 0; i < steps; ++i) {
            // Standing exactly on the destination counts as reached whatever the radius. The move
            // must come before the update, which changes the destination.
            moods.transform().SetPosition(moods.GetDestinationOnPath());
            moods.UpdatePathDestination();
            visited.push_back(moods.pathDestinationNodeIndex);
        }
        return visited;
    }

    // Node 0 is at (-5, -5) and node 2 at the opposite corner (5, 5). Neighbours are 10 m apart,
    // so reaching one does not reach the next.
    PatrolPath* Square() { return AddRoute({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}); }
};

TEST_F(PatrolRouteTest, AReachedNodeHandsOnToTheNextOneAndWraps)
{
    struct Case {
        bool inverseOrder;
        std::vector<int> visited;
    };
    for (const Case& c : {Case{false, {0, 1, 2, 3, 0}}, Case{true, {0, 3, 2, 1, 0}}}) {
        EnemyStateController* moods = Walker(Square(), c.inverseOrder);
        EXPECT_EQ(Walk(*moods, 4), c.visited) << "inverse order " << c.inverseOrder;
    }
}

TEST_F(PatrolRouteTest, AnUnreachedNodeStaysTheDestination)
{
    EnemyStateController* moods = Walker(Square(), false);
    moods->pathReachingRadius = 1.0f;
    // Node 0 is at z = -5: this is 1.5 m away, outside the radius of 1 m, while -4.2 further down
    // is 0.8 m away and inside it.
    moods->transform().SetPosition({-5, 0, -3.5f});
    moods->UpdatePathDestination();
    EXPECT_EQ(moods->pathDestinationNodeIndex, 0);
    moods->transform().SetPosition({-5, 0, -4.2f});
    moods->UpdatePathDestination();
    EXPECT_EQ(moods->pathDestinationNodeIndex, 1);
}

TEST_F(PatrolRouteTest, TheClosestNodeThatStillExistsIsWalkedTo)
{
    PatrolPath* path = Square();
    EnemyStateController* moods = Walker(path, false);
    // About 1.4 m from node 2 and about 9.1 m from both node 1 and node 3.
    moods->transform().SetPosition({4, 0, 4});
    moods->SetPathDestinationToClosestNode();
    EXPECT_EQ(moods->pathDestinationNodeIndex, 2);
    // A destroyed node answers -1; it must not count as the nearest.
    world.Destroy(path->pathNodes[2].Get());
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(path->GetDistanceToNode({4, 0, 4}, 2), -1.0f);
    moods->SetPathDestinationToClosestNode();
    // Nodes 1 and 3 are now equally near, so the test does not say which one wins.
    EXPECT_NE(moods->pathDestinationNodeIndex, 2);
    // Zero is also what a route answers for a node it lacks. No corner of the square lies at the
    // origin, so zero here would mean a missing node was chosen.
    EXPECT_NE(moods->GetDestinationOnPath(), Vector3::zero());
}

TEST_F(PatrolRouteTest, AnInvalidRouteLeadsNowhere)
{
    EnemyStateController* moods = Walker(nullptr, false);
    moods->transform().SetPosition({3, 0, 2});
    moods->SetPathDestinationToClosestNode();
    EXPECT_EQ(moods->pathDestinationNodeIndex, 0);
    // Without a route the destination is the walker's own position, so it has no reason to move.
    EXPECT_EQ(moods->GetDestinationOnPath(), Vector3(3, 0, 2));
    PatrolPath* empty = AddRoute({});
    moods->patrolPath = empty;
    EXPECT_FALSE(moods->HasValidPath());
    EXPECT_EQ(empty->GetPositionOfPathNode(0), Vector3::zero());
}

TEST_F(PatrolRouteTest, AWaypointContainerListsTheNodesOfItsRoute)
{
    PatrolPath* first = Square();
    PatrolPath* second = AddRoute({{0, 0, 8}, {0, 0, -8}});
    auto* container = world.CreateGameObject("Enemy")->AddComponent<slowfire::WaypointContainer>();
    container->SetPatrolPath(first);
    EXPECT_EQ(container->patrolWaypoints.size(), 4u);
    // The second route must replace the first: 2 waypoints, not 4 + 2 = 6.
    container->SetPatrolPath(second);
    ASSERT_EQ(container->patrolWaypoints.size(), 2u);
    EXPECT_EQ(container->patrolWaypoints[1], second->pathNodes[1]);
}

// A grunt on the mesh with only the patrol mood walks its route node after node.
TEST_F(PatrolRouteTest, AGruntPatrolsItsRouteOnTheMesh)
{
    struct Case {
        bool inverseOrder;
        std::vector<int> order;
    };
    for (const Case& c : {Case{false, {0, 1, 2, 3, 0}}, Case{true, {0, 3, 2, 1, 0}}}) {
        PatrolPath* path = AddRoute({{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}, {-6, 0, 6}});
        BuildNavMesh();
        // Starts 1 m short of node 0, so that node is the first one it walks to.
        engine::GameObject* grunt = SpawnEnemy("EnemyGrunt", {-6, 0, -7}, 0.0f, [&](engine::GameObject& enemy) {
            auto* moods = enemy.GetComponent<EnemyStateController>();
            moods->patrolPath = path;
            moods->inverseOrder = c.inverseOrder;
            moods->states = {{"Follow", 0}, {"Patrol", 1}, {"Stay", 0}};
        });
        auto* moods = grunt->GetComponent<EnemyStateController>();
        // Begins with node 0, the first destination; later entries are added only when the index
        // changes.
        std::vector<int> order{0};
        // Stops once five nodes are recorded or after 60 s. The last entry appears when the fourth
        // node is reached, after roughly 1 + 3 * 12 = 37 m. A grunt that gets stuck shows up as a
        // shorter list in the comparison below.
        for (int frame = 0; frame < static_cast<int>(60.0f / kFrame) && order.size() < c.order.size(); ++frame) {
            world.Step(kFrame);
            if (moods->pathDestinationNodeIndex != order.back())
                order.push_back(moods->pathDestinationNodeIndex);
        }
        EXPECT_EQ(order, c.order) << "inverse order " << c.inverseOrder;
        EXPECT_TRUE(AnimatorOf(*grunt).IsInState("Patrol"));
        // Removes this grunt so that the next case runs with its own one alone.
        world.Destroy(grunt);
    }
}

} // namespace
} // namespace enemytest
