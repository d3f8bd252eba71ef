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
    AddBox("Wall", {0, 1.5f, 0}, {12, 3, 1});
    surface->BuildNavMesh();
    NavMeshAgent* agent = AddAgent("Walker", {0, 0, -8});
    agent->stoppingDistance = 1.5f;
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));

    float widest = 0.0f;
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
        if (frames > 30 && agent->velocity().magnitude() < 0.01f)
            break;
    }
    const float left = Vector3::Distance(agent->transform().position(), {0, 0, 8});
    EXPECT_GT(widest, 6.0f) << "went round the wall's end";
    EXPECT_LE(left, 1.5f + 0.1f);
    EXPECT_GE(left, 1.0f) << "halted near its stopping distance, not on the destination";
    EXPECT_GT(falls, frames / 2) << "remainingDistance falls as it walks";
}

} // namespace
} // namespace navtest
