/*
 * Checks what a kill zone does with the things that enter it: one with health dies through that
 * health, a pooled one is switched off for reuse, one with neither is destroyed, and the player is
 * put back on the level. The first three wait outside the trigger for two steps and are then moved
 * in by DropIn, so that entering it is seen. The player case uses the full rig and a zone far
 * below the level.
 */
#include "PlayerLevelFixture.h"

#include "core/ObjectPooler.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/KillZone.h"
#include "player/PlayerHealth.h"
#include "world/HealthObject.h"

#include <gtest/gtest.h>

using namespace player_tests;

namespace {

// Death is overridden to count alone, so the object stays for the test to read, and isDead has to
// be set outside Death.
class CountedDeaths : public slowfire::HealthObject {
public:
    int deaths = 0;
    void Death() override { ++deaths; }
};

engine::GameObject* BuildBall(engine::World& world)
{
    engine::GameObject* ball = world.CreateGameObject("PooledBall");
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>()->useGravity = false;
    return ball;
}

// A kill zone trigger at the origin; things are put into it and a few physics steps run.
class KillZoneTest : public testing::Test {
protected:
    KillZoneTest()
    {
        engine::PhysicsWorld::Ensure(world);
        engine::GameObject* zone = world.CreateGameObject("KillZone");
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Reaches from -2 to 2 in height, so things parked at height 10 are clear of it.
        box->size = {20.0f, 4.0f, 20.0f};
        zone->AddComponent<slowfire::KillZone>();
    }

    // A body with its collider on a child object, as an enemy's limbs are.
    engine::GameObject* AddBody(const char* name, bool withHealth)
    {
        engine::GameObject* root = world.CreateGameObject(name);
        root->transform().SetPosition({0.0f, 10.0f, 0.0f});
        root->AddComponent<engine::Rigidbody>()->useGravity = false;
        if (withHealth)
            root->AddComponent<CountedDeaths>()->maxHealth = 40.0f;
        // The zone meets the limb's collider, while the body and the health sit on the root, so it
        // has to find its way up from the one to the other.
        engine::GameObject* limb = world.CreateGameObject("Limb");
        limb->transform().SetParent(&root->transform(), false);
        limb->AddComponent<engine::SphereCollider>();
        return root;
    }

    void DropIn(engine::GameObject& object)
    {
        // Placed straight at the zone's centre; with gravity off the object stays inside for the
        // five steps.
        object.transform().SetPosition(Vector3::zero());
        world.StepFrames(5, kFrame);
    }

    engine::World world;
};

TEST_F(KillZoneTest, AnythingWithHealthDiesThroughItsHealthAndStays)
{
    engine::GameObject* enemy = AddBody("Enemy", true);
    world.StepFrames(2, kFrame);
    DropIn(*enemy);
    engine::Handle<engine::GameObject> handle{enemy};
    ASSERT_TRUE(handle);
    auto* health = enemy->GetComponent<CountedDeaths>();
    // Five steps inside the zone must still count as one death.
    EXPECT_EQ(health->deaths, 1);
    EXPECT_TRUE(health->isDead);
}

TEST_F(KillZoneTest, AThingWithoutHealthGoesWhole)
{
    // A handle, since it tests false once the object is destroyed, when a plain pointer would
    // dangle.
    engine::Handle<engine::GameObject> crate{AddBody("Crate", false)};
    world.StepFrames(2, kFrame);
    DropIn(*crate);
    EXPECT_FALSE(crate) << "the body goes, not only the collider's child";
}

TEST_F(KillZoneTest, APooledThingGoesBackToItsPool)
{
    const engine::Template ballTemplate{"PooledBall", BuildBall};
    world.BeginBuild();
    auto* pooler = world.CreateGameObject("Pool")->AddComponent<slowfire::ObjectPooler>();
    pooler->itemsToPool.push_back({&ballTemplate, 1, false});
    world.EndBuild();
    engine::GameObject* ball = pooler->GetPooledObject(0);
    ASSERT_NE(ball, nullptr);
    ball->transform().SetPosition({0.0f, 10.0f, 0.0f});
    ball->SetActive(true);
    world.StepFrames(2, kFrame);
    DropIn(*ball);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(pooler->GetPooledObject(0), ball) << "free again, not destroyed";
}

class PlayerKillZoneTest : public PlayerLevelTest {};

TEST_F(PlayerKillZoneTest, AFallenPlayerIsPutBackWithHealthUnchanged)
{
    AddPlayer();
    engine::GameObject* zone = world.CreateGameObject("KillZone");
    zone->transform().SetPosition({0.0f, -30.0f, 0.0f});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {400.0f, 4.0f, 400.0f};
    zone->AddComponent<slowfire::KillZone>();
    slowfire::PlayerHealth* health = slowfire::PlayerHealth::Instance();
    ASSERT_NE(health, nullptr);
    // Damage comes first, so that 70 afterwards shows the zone neither refilled the health nor
    // took from it.
    health->TakeDamage(30.0f, 0.0f, Vector3::zero());
    body->Teleport({0.0f, -30.0f, 0.0f});
    Seconds(0.2f);
    EXPECT_NEAR(Feet().x, health->killZoneRespawnOffset.x, 0.05f);
    EXPECT_NEAR(Feet().z, health->killZoneRespawnOffset.z, 0.05f);
    EXPECT_GT(Feet().y, -1.0f) << "back up on the level";
    EXPECT_FLOAT_EQ(health->currentHealth, 70.0f);
}

} // namespace
