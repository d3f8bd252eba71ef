/*
 * Spawns enemies from templates, narrows each to one behaviour through a setup callback, then
 * steps the world and reads the animator flags, yaw and position that result. Grunts serve the
 * sidestep test, and skirmishers with their tree switched off serve the tests of hits, looking
 * about and remembering the player. The nav mesh is built in the constructor, so it exists before
 * a test spawns an enemy.
 */
#include "EnemyLevel.h"

#include "enemies/EnemyHealth.h"
#include "enemies/EnemyStateController.h"
#include "enemies/IdleBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Vector3;

class SidestepAndHitTest : public EnemyLevel {
protected:
    SidestepAndHitTest() { BuildNavMesh(); }

    // A grunt that only stays: seeing nobody to attack, it sidesteps.
    GameObject* StayingGrunt(const Vector3& at, float yaw = 0.0f)
    {
        return SpawnEnemy("EnemyGrunt", at, yaw, [](GameObject& enemy) {
            auto* moods = enemy.GetComponent<slowfire::EnemyStateController>();
            moods->states = {{"Follow", 0}, {"Patrol", 0}, {"Stay", 1}};
            moods->stateChangeRate = 0.0f;
        });
    }

    // A skirmisher standing still: its tree is off, its state machine only stands and turns.
    GameObject* StandingSkirmisher(const Vector3& at, float yaw)
    {
        return SpawnEnemy("EnemySkirmisher", at, yaw,
                          [](GameObject& enemy) { enemy.GetComponent<engine::BehaviorTree>()->SetEnabled(false); });
    }
};

TEST_F(SidestepAndHitTest, ASidestepLastsAboutASecondAndGoesToTheRight)
{
    // The grunts stand at z 8 facing +z, so the player is at least 27 m behind them and gives them
    // nobody to attack.
    AddPlayer({0, 0, -19});
    std::vector<GameObject*> grunts;
    for (int i = 0; i < 5; ++i)
        grunts.push_back(StayingGrunt({-12.0f + 6.0f * static_cast<float>(i), 0, 8}));
    // Zero means not yet started, a positive value counts frames of the sidestep under way, and -1
    // marks a grunt already judged, whose later sidesteps are ignored.
    std::vector<int> framesStrafing(grunts.size(), 0);
    std::vector<Vector3> startedAt(grunts.size());
    for (int frame = 0; frame < 120; ++frame) {
        world.Step(kFrame);
        for (size_t i = 0; i < grunts.size(); ++i) {
            engine::Animator& animator = AnimatorOf(*grunts[i]);
            if (!animator.GetBool("isStrafeRight") || framesStrafing[i] < 0)
                continue;
            // The post-increment makes this true on the first strafing frame only, so the start
            // position is stored once.
            if (framesStrafing[i]++ == 0)
                startedAt[i] = grunts[i]->transform().position();
        }
        for (size_t i = 0; i < grunts.size(); ++i)
            if (framesStrafing[i] > 0 && !AnimatorOf(*grunts[i]).GetBool("isStrafeRight")) {
                // Sixty frames make 1 s, inside the accepted 0.883 to 1.133 s; the slack beyond
                // 0.9 and 1.1 allows for whole frames.
                const float seconds = static_cast<float>(framesStrafing[i]) * kFrame;
                EXPECT_GE(seconds, 0.9f - kFrame) << "grunt " << i;
                EXPECT_LE(seconds, 1.1f + 2 * kFrame) << "grunt " << i;
                EXPECT_GT(grunts[i]->transform().position().x - startedAt[i].x, 1.5f) << "grunt " << i;
                framesStrafing[i] = -1;
            }
    }
    // A grunt that never sidestepped (0) or is still at it after two seconds (positive) fails
    // here.
    EXPECT_TRUE(std::all_of(framesStrafing.begin(), framesStrafing.end(), [](int f) { return f < 0; }));
}

TEST_F(SidestepAndHitTest, AHitTurnsTheEnemyHalfWayTowardsTheShooterOnEitherSide)
{
    struct Case {
        Vector3 shooter;
        float yawAfter;
    };
    // The expected yaw is half the bearing from +z: a shooter at (-10, 0, 10) bears -45 degrees,
    // giving -22.5.
    for (const Case& c : {Case{{-10, 0, 0}, -45.0f}, Case{{10, 0, 0}, 45.0f}, Case{{-10, 0, 10}, -22.5f}}) {
        AddPlayer(c.shooter);
        GameObject* skirmisher = StandingSkirmisher({0, 0, 0}, 0.0f);
        world.Step(kFrame);
        skirmisher->GetComponent<slowfire::EnemyHealth>()->TakeDamage(10.0f, 1.0f, {});
        world.Step(kFrame);
        EXPECT_TRUE(AnimatorOf(*skirmisher).IsInState("Hit"));
        EXPECT_NEAR(YawOf(*skirmisher), c.yawAfter, 3.0f) << c.shooter.x << ", " << c.shooter.z;
        // Both go before the next case, so its hit has just one player to turn towards.
        world.Destroy(skirmisher);
        world.Destroy(player);
        world.Step(kFrame);
    }
}

// A look about turns a few degrees from the heading, to one side and then the other.
TEST_F(SidestepAndHitTest, LookingAboutStaysNearTheHeading)
{
    AddPlayer({0, 0, -19});
    GameObject* skirmisher = StandingSkirmisher({0, 0, 15}, 91.0f);
    auto* idle = AnimatorOf(*skirmisher).GetBehaviour<slowfire::IdleBehaviour>();
    idle->randomRotationInIdle = true;
    // Equal limits fix the turn at 10 degrees, so yaw should stay near 81 to 101; the bounds below
    // add 6 on each side.
    idle->minRotationInIdle = 10.0f;
    idle->maxRotationInIdle = 10.0f;
    float lowest = 180.0f;
    float highest = -180.0f;
    for (int frame = 0; frame < static_cast<int>(6.0f / kFrame); ++frame) {
        world.Step(kFrame);
        lowest = std::min(lowest, YawOf(*skirmisher));
        highest = std::max(highest, YawOf(*skirmisher));
    }
    EXPECT_GE(lowest, 75.0f);
    EXPECT_LE(highest, 107.0f);
    // An enemy that never turned would pass both bounds above, so this demands real movement.
    EXPECT_GT(highest - lowest, 4.0f) << "it does look about";
}

TEST_F(SidestepAndHitTest, TheIdlePlayerIsKeptOutsideTheSphereAndClearedBehindAWall)
{
    AddPlayer({0, 0, 10});
    GameObject* skirmisher = StandingSkirmisher({0, 0, 0}, 0.0f);
    auto* idle = AnimatorOf(*skirmisher).GetBehaviour<slowfire::IdleBehaviour>();
    Run(0.2f);
    ASSERT_EQ(idle->playerPos, player);
    MovePlayer({0, 0, 19.5f});
    Run(0.2f);
    EXPECT_EQ(idle->playerPos, player) << "outside the sphere the last known player stays";
    MovePlayer({0, 0, 10});
    // The wall spans x -3 to 3 at z 5, across the line to the player, who is back where it was
    // first noticed; only the wall differs.
    AddWall("Wall", {0, 1.5f, 5}, {6, 3, 0.3f});
    Run(0.2f);
    EXPECT_FALSE(idle->playerPos) << "inside the sphere but hidden, it is cleared";
}

} // namespace
} // namespace enemytest
