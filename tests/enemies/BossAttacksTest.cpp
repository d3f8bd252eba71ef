/*
 * Lets a boss strike and shoot on command and checks who is hurt and what is announced. The
 * constructor spawns it with its animator off, so an attack happens only when a test calls
 * ScanForHits or FireProjectile. Static and per-gun events are watched by recorders, which have to
 * exist before the attack they are to catch.
 */
#include "EnemyLevel.h"

#include "enemies/BossMeleeAttacks.h"
#include "enemies/BossRangeAttacks.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyProjectile.h"
#include "enemies/EnemyRifle.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "support/Recorder.h"
#include "world/HealthObject.h"

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Vector3;
using slowfire::BossMeleeAttacks;

// The content's warden at the origin facing +z, its animation held still so the test strikes.
class BossAttacksTest : public EnemyLevel {
protected:
    BossAttacksTest()
    {
        BuildNavMesh();
        boss = SpawnEnemy("EnemyWarden", {0, 0, 0}, 0.0f,
                          [](GameObject& enemy) { enemy.GetComponent<engine::Animator>()->SetEnabled(false); });
        world.Step(kFrame);
        melee = boss->GetComponent<BossMeleeAttacks>();
    }

    // A player with health on its body and a second collider for its head.
    slowfire::HealthObject* AddTwoColliderPlayer(const Vector3& at)
    {
        // Health, body and head are added in one build. The head is a child on the player's layer,
        // so one blow can meet two colliders that belong to the same health.
        world.BeginBuild();
        AddPlayer(at);
        auto* health = player->AddComponent<slowfire::HealthObject>();
        GameObject* head = world.CreateGameObject("Head");
        head->SetLayer(kPlayerLayer);
        head->transform().SetParent(&player->transform(), false);
        head->transform().SetLocalPosition({0, 1.7f, 0});
        head->AddComponent<engine::SphereCollider>()->radius = 0.2f;
        world.EndBuild();
        world.Step(kFrame);
        return health;
    }

    GameObject* boss = nullptr;
    BossMeleeAttacks* melee = nullptr;
};

TEST_F(BossAttacksTest, ABlowOnTheBodyAndHeadOfThePlayerDamagesItOnceFromWhereTheBossStrikes)
{
    ASSERT_NE(melee, nullptr);
    slowfire::HealthObject* health = AddTwoColliderPlayer({0, 0, 1.5f});
    // It walked since it was enabled: the blow comes from where it stands now.
    boss->transform().SetPosition({0, 0, 0.5f});
    // Lets the move take effect before the strike; the player is now 1 m ahead.
    world.Step(kFrame);
    const Vector3 strikesFrom = boss->transform().position();
    ASSERT_NEAR(strikesFrom.z, 0.5f, 1e-3f);
    testing_support::EventRecorder<Vector3> playerHits(BossMeleeAttacks::OnPlayerHit);
    melee->ScanForHits();
    // Exactly one portion of damage: counting each collider would take two.
    EXPECT_FLOAT_EQ(health->maxHealth - health->currentHealth, melee->meleeDamage);
    // One event for both colliders, carrying the boss's present position and not the player's.
    EXPECT_EQ(playerHits.Values<0>(), std::vector<Vector3>{strikesFrom});
}

TEST_F(BossAttacksTest, TheBossesOwnCollidersAreNeverStruckAndABlowAtNobodyHarmsNothing)
{
    auto* own = boss->GetComponent<slowfire::EnemyHealth>();
    testing_support::EventRecorder<Vector3> playerHits(BossMeleeAttacks::OnPlayerHit);
    // There is no player in the level, so the only thing near enough to be harmed by mistake is
    // the boss itself.
    melee->ScanForHits();
    EXPECT_FLOAT_EQ(own->currentHealth, own->maxHealth);
    EXPECT_EQ(playerHits.count(), 0);
}

TEST_F(BossAttacksTest, ARangedAttackFiresOneShotOfTheControllersGunWithoutCountingIt)
{
    auto* rifle = boss->GetComponentInChildren<slowfire::EnemyRifle>();
    ASSERT_NE(rifle, nullptr);
    // A silent OnShoot shows that the shot stays out of the count of regular fire.
    testing_support::EventRecorder<> counted(rifle->OnShoot);
    boss->GetComponent<slowfire::BossRangeAttacks>()->FireProjectile();
    int flying = 0;
    // Rounds that are inactive or belong to another gun are left out.
    for (const slowfire::EnemyProjectile* round : world.FindObjectsOfType<slowfire::EnemyProjectile>())
        flying += round->isActiveAndEnabled() && round->ShotFrom() == &rifle->gameObject() ? 1 : 0;
    EXPECT_EQ(flying, 1);
    EXPECT_EQ(counted.count(), 0);
}

} // namespace
} // namespace enemytest
