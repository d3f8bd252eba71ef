#include "EnemyLevel.h"

#include "platform/animation/Animator.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"

#include <vector>

namespace enemytest {
namespace {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::Vector3;

// A skirmisher at the origin facing +z, its tree (wait 1.2 s, then a 3 m sidestep at 3 m/s,
// over and over) running; its state machine is off and its agent has settings of its own.
class StrafeTaskTest : public EnemyLevel {
protected:
    GameObject* Skirmisher(float strafeSpeed = 3.0f)
    {
        BuildNavMesh();
        GameObject* skirmisher = SpawnEnemy("EnemySkirmisher", {0, 0, 0}, 0.0f, [strafeSpeed](GameObject& enemy) {
            enemy.GetComponent<engine::Animator>()->SetEnabled(false);
            auto* agent = enemy.GetComponent<NavMeshAgent>();
            agent->speed = 1.7f;
            agent->acceleration = 9.0f;
            agent->stoppingDistance = 0.7f;
            enemy.GetComponent<engine::BehaviorTree>()->variables = {{"strafeSpeed", engine::VariableType::Float, strafeSpeed}};
        });
        agent = skirmisher->GetComponent<NavMeshAgent>();
        tree = skirmisher->GetComponent<engine::BehaviorTree>();
        return skirmisher;
    }

    void ExpectOwnSettings() const
    {
        EXPECT_FLOAT_EQ(agent->speed, 1.7f);
        EXPECT_FLOAT_EQ(agent->acceleration, 9.0f);
        EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.7f);
        EXPECT_TRUE(agent->updateRotation);
    }

    NavMeshAgent* agent = nullptr;
    engine::BehaviorTree* tree = nullptr;
};

TEST_F(StrafeTaskTest, SidestepsGoToAlternateSidesWithTheTasksSettingsAndEndWithTheAgentsOwn)
{
    GameObject* skirmisher = Skirmisher();
    Run(1.3f);
    EXPECT_FLOAT_EQ(agent->speed, 3.0f);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.0f);
    EXPECT_FALSE(agent->updateRotation);
    Run(1.2f);
    ExpectOwnSettings();
    const float firstSide = skirmisher->transform().position().x;
    EXPECT_NEAR(firstSide, -2.6f, 0.5f) << "the first sidestep goes left";
    Run(2.4f);
    EXPECT_GT(skirmisher->transform().position().x, firstSide + 2.0f) << "the second goes right";
    EXPECT_NEAR(YawOf(*skirmisher), 0.0f, 1.0f) << "it faces the same way throughout";
}

TEST_F(StrafeTaskTest, AStoppedTreeGivesTheAgentItsSettingsBack)
{
    Skirmisher();
    Run(1.4f);
    ASSERT_FALSE(agent->updateRotation);
    tree->DisableBehavior();
    ExpectOwnSettings();
    tree->EnableBehavior();
    Run(1.4f);
    tree->DisableBehavior();
    ExpectOwnSettings();
}

// A sidestep that cannot get there gives up and still gives the settings back, so the next
// one does not take the task's settings for the agent's own.
TEST_F(StrafeTaskTest, ASidestepThatCannotEndTimesOut)
{
    GameObject* skirmisher = Skirmisher(0.0f);
    Run(1.3f);
    EXPECT_FLOAT_EQ(agent->speed, 0.0f);
    Run(2.6f);
    ExpectOwnSettings();
    Run(1.3f);
    EXPECT_FLOAT_EQ(agent->speed, 0.0f) << "the next sidestep started";
    Run(2.6f);
    ExpectOwnSettings();
    EXPECT_NEAR(skirmisher->transform().position().x, 0.0f, 0.1f);
}

TEST_F(StrafeTaskTest, ASidestepStopsShortOfTheMeshsEdge)
{
    AddWall("Wall", {-1.6f, 1.5f, 0}, {0.4f, 3, 6});
    GameObject* skirmisher = Skirmisher();
    Run(2.6f);
    EXPECT_GT(skirmisher->transform().position().x, -1.4f + 0.3f);
    ExpectOwnSettings();
}

} // namespace
} // namespace enemytest
