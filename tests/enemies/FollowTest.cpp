#include "EnemyLevel.h"

#include "enemies/EnemyStateController.h"
#include "enemies/FollowBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Vector3;
using slowfire::FollowBehaviour;

// A grunt whose only mood is to follow, facing the player at the origin, with a crowd
// controller to give it a token; it stops at 8 m and backs off within 3 m.
class FollowTest : public EnemyLevel {
protected:
    FollowTest()
    {
        AddPlayer({0, 0, 0});
        BuildNavMesh();
        AddCrowd();
    }

    GameObject* Follower(const Vector3& at)
    {
        GameObject* grunt = SpawnEnemy("EnemyGrunt", at, 180.0f, [](GameObject& enemy) {
            auto* moods = enemy.GetComponent<slowfire::EnemyStateController>();
            moods->states = {{"Follow", 1}};
            moods->stateChangeRate = 0.0f;
        });
        follow = AnimatorOf(*grunt).GetBehaviour<FollowBehaviour>();
        follow->stoppingDistance = 8.0f;
        follow->retreatDistance = 3.0f;
        return grunt;
    }

    float DistanceToPlayer(const GameObject& grunt) const
    {
        return Vector3::Distance(grunt.transform().position(), player->transform().position());
    }

    FollowBehaviour* follow = nullptr;
};

TEST_F(FollowTest, FarAwayItWalksUpEvenWhenAnEarlierStateHaltedIt)
{
    GameObject* grunt = Follower({0, 0, 12});
    grunt->GetComponent<engine::NavMeshAgent>()->isStopped = true;
    Run(1.5f);
    EXPECT_TRUE(AnimatorOf(*grunt).IsInState("Follow"));
    EXPECT_LT(DistanceToPlayer(*grunt), 10.5f);
}

TEST_F(FollowTest, BetweenTheRetreatAndStoppingDistancesItStands)
{
    GameObject* grunt = Follower({0, 0, 5});
    Run(1.0f);
    EXPECT_FALSE(AnimatorOf(*grunt).GetBool("isFollowing"));
    EXPECT_TRUE(AnimatorOf(*grunt).IsInState("Idle"));
    EXPECT_NEAR(DistanceToPlayer(*grunt), 5.0f, 0.3f);
}

TEST_F(FollowTest, TooCloseItBacksOffFacingThePlayer)
{
    GameObject* grunt = Follower({0, 0, 2});
    Run(0.6f);
    EXPECT_GT(DistanceToPlayer(*grunt), 2.5f);
    EXPECT_NEAR(std::fabs(YawOf(*grunt)), 180.0f, 20.0f);
}

TEST_F(FollowTest, WithoutATokenItStands)
{
    world.Destroy(world.Find("Crowd"));
    GameObject* grunt = Follower({0, 0, 12});
    Run(1.0f);
    EXPECT_FALSE(AnimatorOf(*grunt).GetBool("isFollowing"));
    EXPECT_NEAR(DistanceToPlayer(*grunt), 12.0f, 2.5f) << "it may sidestep, but it does not close in";
}

// The first follow has no recorded player position: the line to it is the vertical one at
// the grunt's feet, and the side falls back to the grunt's right.
TEST_F(FollowTest, TheFirstSideStepBesideThePlayerIsAlwaysAPoint)
{
    Follower({0, 0, 0.0f});
    MovePlayer({0, 0, 12});
    Run(0.2f);
    const Vector3 offset = follow->offsetPosition;
    ASSERT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z));
    EXPECT_GE(offset.magnitude(), follow->minOffsetToPlayerPosition - 1e-3f);
    EXPECT_LE(offset.magnitude(), follow->maxOffsetToPlayerPosition + 1e-3f);
}

} // namespace
} // namespace enemytest
