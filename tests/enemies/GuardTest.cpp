#include "EnemyLevel.h"
#include "ScriptedGun.h"

#include "enemies/EnemyStateController.h"
#include "enemies/PatrolPath.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"

#include <string>
#include <vector>

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Vector3;

// Enemies whose state machines walk: a guard holding posts and a grunt on patrol, with the
// player in front of them and a crowd controller handing out tokens.
class GuardTest : public EnemyLevel {
protected:
    GuardTest()
    {
        AddPlayer({0, 0, 0});
        BuildNavMesh();
        AddCrowd();
    }

    GameObject* Guard(slowfire::PatrolPath* posts, const Vector3& at)
    {
        return SpawnEnemy("EnemyGuard", at, 180.0f, [posts](GameObject& enemy) {
            enemy.GetComponent<slowfire::EnemyStateController>()->patrolPath = posts;
            ScriptTheGun(enemy);
        });
    }

    // Steps until the animator plays 'state' or 'seconds' pass; true when it does.
    bool RunUntilIn(const GameObject& enemy, const std::string& state, float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (AnimatorOf(enemy).IsInState(state))
                return true;
            world.Step(kFrame);
        }
        return AnimatorOf(enemy).IsInState(state);
    }

    static ScriptedGun& GunOf(const GameObject& enemy) { return *enemy.GetComponentInChildren<ScriptedGun>(); }
    static void FireBurst(GameObject& enemy)
    {
        for (int shot = 0; shot < 3; ++shot)
            GunOf(enemy).Shoot();
    }
};

// One burst from its post, a walk to the next post, and it fires again from cover there.
TEST_F(GuardTest, AGuardFiresABurstMovesToTheNextPostAndFiresFromCover)
{
    slowfire::PatrolPath* posts = AddRoute({{-3, 0, 10}, {0, 0, 5}});
    GameObject* guard = Guard(posts, {-3, 0, 10});
    Run(2.5f);
    ASSERT_TRUE(AnimatorOf(*guard).IsInState("Hold"));
    EXPECT_TRUE(GunOf(*guard).startShooting) << "lined up on the player it fires";
    FireBurst(*guard);
    ASSERT_TRUE(RunUntilIn(*guard, "Reposition", 0.5f));
    EXPECT_FALSE(GunOf(*guard).startShooting);
    ASSERT_TRUE(RunUntilIn(*guard, "Cover", 8.0f));
    EXPECT_LT(Vector3::Distance(guard->transform().position(), {0, 0, 5}), 1.0f);
    Run(0.2f);
    EXPECT_TRUE(GunOf(*guard).startShooting);
}

TEST_F(GuardTest, APatrollingGruntHaltsOnceItSeesThePlayer)
{
    MovePlayer({0, 0, -19});
    slowfire::PatrolPath* route = AddRoute({{-8, 0, 4}, {8, 0, 4}});
    GameObject* grunt = SpawnEnemy("EnemyGrunt", {-8, 0, 4}, 90.0f, [route](GameObject& enemy) {
        auto* moods = enemy.GetComponent<slowfire::EnemyStateController>();
        moods->patrolPath = route;
        moods->states = {{"Follow", 0}, {"Patrol", 1}, {"Stay", 0}};
        moods->stateChangeRate = 0.0f;
    });
    Run(2.0f);
    ASSERT_TRUE(AnimatorOf(*grunt).IsInState("Patrol"));
    EXPECT_GT(grunt->GetComponent<engine::NavMeshAgent>()->velocity().magnitude(), 0.5f);
    MovePlayer({grunt->transform().position().x + 8.0f, 0, 4});
    grunt->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Run(0.3f);
    EXPECT_FALSE(AnimatorOf(*grunt).GetBool("isPatrolling"));
    EXPECT_TRUE(grunt->GetComponent<engine::NavMeshAgent>()->isStopped);
}

} // namespace
} // namespace enemytest
