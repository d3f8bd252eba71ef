/*
 * Sends agents over a freshly built navigation mesh and measures how they walk: round obstacles,
 * at their set pace, on scaled time, past each other, and when halted, warped or pushed. The tests
 * build the mesh after placing boxes, then add agents, give a destination and step the world frame
 * by frame. The path is planned during a step, not by SetDestination. Measured positions and
 * speeds are mostly checked against bands, since they come from a simulation.
 */
#include "NavigationFixture.h"

#include "platform/math/Mathf.h"
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace navtest {
namespace {

using NavMeshAgentTest = NavigationTest;

TEST_F(NavMeshAgentTest, WalksRoundAWallAndStopsWithinItsStoppingDistance)
{
    // The wall covers x from -6 to 6 and z from -0.5 to 0.5, across the straight line from start
    // to goal, so the agent has to get past 6 on one side.
    AddBox("Wall", {0, 1.5f, 0}, {12, 3, 1});
    surface->BuildNavMesh();
    NavMeshAgent* agent = AddAgent("Walker", {0, 0, -8});
    agent->stoppingDistance = 1.5f;
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));

    float widest = 0.0f;
    // Starting from infinity lets the first finite distance count as a fall. A fall is asked of
    // more than half the frames, not of each one, so single frames in which the estimate does not
    // shrink are tolerated.
    float previousRemaining = Mathf::Infinity;
    int falls = 0;
    int frames = 0;
    for (; frames < 60 * 20; ++frames) {
        world.Step(kFrame);
        const Vector3 p = agent->transform().position();
        widest = std::max(widest, std::fabs(p.x));
        ASSERT_FALSE(std::fabs(p.z) < 0.5f && std::fabs(p.x) < 6.0f) << "walked through the wall at " << p.x;
        const float remaining = agent->remainingDistance();
        falls += remaining < previousRemaining ? 1 : 0;
        previousRemaining = remaining;
        // The first half second is left out, because an agent that has not set off yet is as slow
        // as one that has arrived.
        if (frames > 30 && agent->velocity().magnitude() < 0.01f)
            break;
    }
    const float left = Vector3::Distance(agent->transform().position(), {0, 0, 8});
    EXPECT_GT(widest, 6.0f) << "went round the wall's end";
    EXPECT_LE(left, 1.5f + 0.1f);
    EXPECT_GE(left, 1.0f) << "halted near its stopping distance, not on the destination";
    EXPECT_GT(falls, frames / 2) << "remainingDistance falls as it walks";
}

struct Pace {
    float speed;
    float acceleration;
};

TEST_F(NavMeshAgentTest, KeepsToItsSpeedAndAcceleration)
{
    surface->BuildNavMesh();
    for (const Pace& pace : {Pace{2.0f, 4.0f}, Pace{5.0f, 20.0f}, Pace{1.0f, 1.0f}}) {
        SCOPED_TRACE(pace.speed);
        NavMeshAgent* agent = AddAgent("Runner", {-15, 0, -15});
        agent->speed = pace.speed;
        agent->acceleration = pace.acceleration;
        ASSERT_TRUE(agent->SetDestination({15, 0, 15}));
        world.Step(kFrame); // the path is planned
        float fastest = 0.0f;
        // Frame 15 is a quarter of a second in, where the speed should be the acceleration times
        // 0.25 unless the limit comes first: 1.0, 5.0 and 0.25 for the three paces. Even the
        // fastest covers at most 20 units in the four seconds, less than the 42 to the goal, so
        // arrival does not disturb the readings.
        for (int frame = 1; frame <= 60 * 4; ++frame) {
            world.Step(kFrame);
            const float moving = agent->velocity().magnitude();
            fastest = std::max(fastest, moving);
            if (frame == 15) {
                EXPECT_NEAR(moving, std::min(pace.speed, pace.acceleration * 0.25f), 0.1f * pace.speed) << "a quarter second in";
            }
        }
        EXPECT_LE(fastest, pace.speed * 1.01f);
        EXPECT_GT(fastest, pace.speed * 0.9f);
        // Removed before the next pace starts from the same spot, where two agents would get in
        // each other's way.
        world.Destroy(&agent->gameObject());
        world.Step(kFrame);
    }
}

TEST_F(NavMeshAgentTest, WalksOnScaledTime)
{
    surface->BuildNavMesh();
    // Returns the distance gained along x from the start at -10. The scale goes back to 1 before
    // the clean-up step, so no run affects the next.
    const auto walked = [this](float timeScale, int frames) {
        NavMeshAgent* agent = AddAgent("Walker", {-10, 0, 0});
        agent->SetDestination({10, 0, 0});
        world.time.timeScale = timeScale;
        world.StepFrames(frames, kFrame);
        const float distance = agent->transform().position().x + 10.0f;
        world.time.timeScale = 1.0f;
        world.Destroy(&agent->gameObject());
        world.Step(kFrame);
        return distance;
    };
    EXPECT_FLOAT_EQ(walked(0.0f, 120), 0.0f);
    const float atFullSpeed = walked(1.0f, 60);
    EXPECT_GT(atFullSpeed, 2.0f);
    // 1200 frames at 0.05 make one second of game time, the same as 60 frames at full speed, so
    // the distances should agree within 5 percent.
    EXPECT_NEAR(walked(0.05f, 60 * 20), atFullSpeed, 0.05f * atFullSpeed) << "twenty times slower";
}

TEST_F(NavMeshAgentTest, TwoAgentsSentToOnePointDoNotOverlap)
{
    surface->BuildNavMesh();
    NavMeshAgent* first = AddAgent("First", {-6, 0, -1});
    NavMeshAgent* second = AddAgent("Second", {-6, 0, 1});
    ASSERT_TRUE(first->SetDestination({6, 0, 0}));
    ASSERT_TRUE(second->SetDestination({6, 0, 0}));
    // The smallest gap over the whole walk is kept, since an overlap on the way would not show in
    // the final positions. Both cannot stand on the one point, hence the 2 units allowed at the
    // end.
    float closest = Mathf::Infinity;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        world.Step(kFrame);
        closest = std::min(closest, Vector3::Distance(first->transform().position(), second->transform().position()));
    }
    EXPECT_GE(closest, 0.9f * (first->radius + second->radius));
    EXPECT_LT(Vector3::Distance(first->transform().position(), {6, 0, 0}), 2.0f) << "both got there";
    EXPECT_LT(Vector3::Distance(second->transform().position(), {6, 0, 0}), 2.0f);
}

TEST_F(NavMeshAgentTest, HaltsResumesAndDropsItsPath)
{
    surface->BuildNavMesh();
    NavMeshAgent* agent = AddAgent("Walker", {-10, 0, 0});
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    // Until a step has planned the path, the remaining distance is infinite, so a check for a
    // small distance does not take the fresh order for an arrival.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    world.StepFrames(30, kFrame);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->transform().eulerAngles().y, 60.0f, 1.0f) << "half a second at 120 degrees a second";
    // Facing +x is a yaw of 90. At 120 degrees a second the first half second gives 60; the second
    // would give 120 but has to stop at 90.
    world.StepFrames(30, kFrame);
    EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f, 1.0f) << "it faces the way it walks";

    agent->isStopped = true;
    // The first second is for braking; only the ten frames after it are measured for standing
    // still.
    world.StepFrames(60, kFrame);
    const Vector3 halted = agent->transform().position();
    world.StepFrames(10, kFrame);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), halted), 0.01f);
    EXPECT_TRUE(agent->hasPath()) << "a halted agent keeps its path";

    agent->isStopped = false;
    world.StepFrames(30, kFrame);
    EXPECT_GT(agent->transform().position().x, halted.x + 0.5f);

    // The path goes at once, without a step, and the remaining distance becomes 0 rather than
    // infinite. The speed is not cut, so the agent needs further frames to come to rest.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
    world.StepFrames(90, kFrame);
    EXPECT_LT(agent->velocity().magnitude(), 0.01f) << "it brakes to a halt";
}

TEST_F(NavMeshAgentTest, WarpMoveAndVelocityPlaceItOnTheMesh)
{
    AddBox("Wall", {0, 1.5f, 0}, {1, 3, 40});
    surface->BuildNavMesh();
    NavMeshAgent* agent = AddAgent("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent->Warp({-8, 0, 3}));
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {-8, 0.1f, 3}), 0.15f);

    // Takes effect without a step. From x = -8 the full move would end at 12, beyond the wall
    // whose near face is at -0.5.
    agent->Move({20, 0, 0});
    EXPECT_LT(agent->transform().position().x, -0.5f) << "a move stops at the mesh's edge, before the wall";

    // Writing the transform directly can cross the wall, unlike a move: on the next step the agent
    // takes up the new place instead of going back to its old one.
    agent->transform().SetPosition({5, 0, 5});
    world.Step(kFrame);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {5, 0.1f, 5}), 0.15f) << "placed by hand";

    agent->SetDestination({15, 0, 5});
    world.StepFrames(60, kFrame);
    ASSERT_GT(agent->velocity().magnitude(), 1.0f);
    // Read before another step, because the destination still stands and the agent would speed up
    // again.
    agent->SetVelocity(Vector3());
    EXPECT_FLOAT_EQ(agent->velocity().magnitude(), 0.0f);
}

} // namespace
} // namespace navtest
