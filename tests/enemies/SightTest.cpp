#include "EnemyLevel.h"

#include "enemies/EnemyCrowndController.h"
#include "enemies/EnemyTargetDetection.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "support/Recorder.h"

#include <cmath>

namespace enemytest {
namespace {

using engine::Vector3;
using slowfire::EnemyTargetDetection;

// A grunt at the origin facing +z whose state machine is off, so only the sight is at work;
// its sphere and view are 18 m and 110 degrees in the template, 20 m and 90 degrees here.
class SightTest : public EnemyLevel {
protected:
    SightTest()
    {
        AddPlayer({0, 0, 30});
        BuildNavMesh();
        grunt = SpawnEnemy("EnemyGrunt", {0, 0, 0}, 0.0f, [](engine::GameObject& enemy) {
            enemy.GetComponent<engine::Animator>()->SetEnabled(false);
            auto* sight = enemy.GetComponentInChildren<EnemyTargetDetection>(true);
            sight->viewRadius = 20.0f;
            sight->viewAngle = 90.0f;
        });
        sight = grunt->GetComponentInChildren<EnemyTargetDetection>();
        Run(0.1f);
    }

    // The player 'metres' away at 'degrees' to the right of the grunt's forward.
    void PlacePlayer(float metres, float degrees)
    {
        const float radians = degrees * engine::Mathf::Deg2Rad;
        MovePlayer({metres * std::sin(radians), 0, metres * std::cos(radians)});
        Run(0.1f);
    }

    engine::GameObject* Search()
    {
        isDetecting = false;
        return sight->FindVisibleTarget(isDetecting);
    }

    engine::GameObject* grunt = nullptr;
    EnemyTargetDetection* sight = nullptr;
    bool isDetecting = false;
};

TEST_F(SightTest, TheTriggerSphereTakesTheViewRadius)
{
    PlacePlayer(19.0f, 0.0f);
    EXPECT_TRUE(sight->isPlayerInRange);
    PlacePlayer(21.0f, 0.0f);
    EXPECT_FALSE(sight->isPlayerInRange);
}

TEST_F(SightTest, ThePlayerIsSeenInsideTheViewConeOnly)
{
    struct Case {
        float degrees;
        bool seen;
    };
    for (const Case& c : {Case{0.0f, true}, Case{40.0f, true}, Case{-40.0f, true}, Case{50.0f, false},
                          Case{-50.0f, false}, Case{180.0f, false}}) {
        PlacePlayer(10.0f, c.degrees);
        engine::GameObject* seen = Search();
        EXPECT_EQ(seen == player, c.seen) << c.degrees << " degrees";
        EXPECT_EQ(sight->visibleTargets.size(), c.seen ? 1u : 0u) << c.degrees << " degrees";
        EXPECT_TRUE(isDetecting) << c.degrees << " degrees";
    }
}

TEST_F(SightTest, APlayerOutsideTheSphereIsNotDetected)
{
    PlacePlayer(25.0f, 0.0f);
    EXPECT_EQ(Search(), nullptr);
    EXPECT_FALSE(isDetecting);
}

TEST_F(SightTest, AWallHidesThePlayerAndTakesTheAttackTokenBack)
{
    slowfire::EnemyCrowndController* crowd = AddCrowd();
    auto* weapon = grunt->GetComponent<slowfire::EnemyWeaponController>();
    PlacePlayer(10.0f, 0.0f);
    ASSERT_EQ(Search(), player);
    ASSERT_TRUE(weapon->CanAttack(player, true));
    ASSERT_EQ(crowd->enemyWithToken.size(), 1u);

    AddWall("Wall", {0, 1.5f, 5}, {4, 3, 0.3f});
    EXPECT_EQ(Search(), nullptr);
    EXPECT_TRUE(isDetecting);
    EXPECT_TRUE(crowd->enemyWithToken.empty());
    EXPECT_FALSE(weapon->haveAttackToken);
}

// A held gun carries the player's tag; picked up inside the sphere and dropped far off, it
// must neither take the player out of range nor move where the enemy looks for it.
TEST_F(SightTest, AGunPickedUpAndDroppedLeavesThePlayerSeen)
{
    PlacePlayer(10.0f, 0.0f);
    engine::GameObject* gun = world.CreateGameObject("Gun");
    gun->SetTag("Player");
    gun->transform().SetParent(&player->transform(), false);
    gun->transform().SetLocalPosition({0.2f, 1.4f, 0.5f});
    auto* box = gun->AddComponent<engine::BoxCollider>();
    box->size = {0.1f, 0.2f, 0.6f};
    box->ApplyShapeChange();
    Run(0.1f);

    gun->SetTag("Item");
    gun->transform().SetParent(nullptr, true);
    gun->transform().SetPosition({0, 0, 60});
    Run(0.1f);

    EXPECT_TRUE(sight->isPlayerInRange);
    EXPECT_EQ(Search(), player);
    EXPECT_TRUE(isDetecting);
    EXPECT_LT((sight->PlayerAimPoint() - Vector3{0, 0.9f, 10}).magnitude(), 0.01f);
}

TEST_F(SightTest, EverySearchTellsWhetherThePlayerIsVisible)
{
    testing_support::EventRecorder<> visible(sight->OnPlayerVisible);
    testing_support::EventRecorder<> hidden(sight->OnPlayerHidden);
    PlacePlayer(10.0f, 0.0f);
    Search();
    PlacePlayer(10.0f, 90.0f);
    Search();
    PlacePlayer(25.0f, 0.0f);
    Search();
    EXPECT_EQ(visible.count(), 1);
    EXPECT_EQ(hidden.count(), 2);
}

} // namespace
} // namespace enemytest
