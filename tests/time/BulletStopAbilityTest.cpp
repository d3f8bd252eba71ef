/*
 * Checks a field around the player that stops enemy bullets for a span of real time while slow
 * motion runs. The fixture's members build the gun rig with its time manager, and the constructor
 * body then adds a pool of stop effects and the player. A test places bullets, steps a frame,
 * raises Weapon::OnManualReload to open the field and steps real seconds. Results come back as the
 * bullets recorded from OnBulletHit, the projectiles' stopped state and a count of the effects in
 * the scene.
 */
#include "support/rig/GunRig.h"

#include "flow/GameManager.h"
#include "core/ObjectPooler.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/Recorder.h"
#include "time/BulletStopAbility.h"
#include "time/TimeManager.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using slowfire::BulletStopAbility;
using testing_support::GunAssets;
using testing_support::GunRig;

namespace {

constexpr int kEnemyBulletLayer = 16;
constexpr int kPlayerBulletLayer = 9;

// The player with the ability, the game's world pool with its stop effects, and slow enemy
// bullets around the player.
class BulletStopAbilityTest : public testing::Test {
protected:
    BulletStopAbilityTest()
    {
        engine::PhysicsWorld::Ensure(world);
        world.BeginBuild();
        auto* game = world.CreateGameObject("GameManager")->AddComponent<slowfire::GameManager>();
        auto* pool = world.CreateGameObject("WorldPool")->AddComponent<slowfire::ObjectPooler>();
        // Entries 0 to 3 share one template, four copies each: the world pool is addressed by
        // index and bullet stop is entry 3, so the earlier ones must exist too.
        for (int index = 0; index <= 3; ++index)
            pool->itemsToPool.push_back({&stopEffect, 4, false});
        game->worldItemPool = pool;
        player = world.CreateGameObject("Player")->AddComponent<BulletStopAbility>();
        // Player bullets are in the mask on purpose: when the first test finds its own bullet
        // uncaught, a layer missing here is not the reason.
        player->layer = engine::LayerMask::Of(kEnemyBulletLayer) | engine::LayerMask::Of(kPlayerBulletLayer);
        world.EndBuild();
        rig.timeManager->AcquireAbility();
        world.Step(kFrame);
    }

    // Everything is set between BeginBuild and EndBuild, so the projectile's fields are in place
    // before it wakes. With 'isBullet' false the object keeps its layer and trigger but has no
    // Projectile.
    engine::GameObject* AddBullet(const engine::Vector3& at, int layer, bool isBullet = true)
    {
        world.BeginBuild();
        engine::GameObject* bullet = world.CreateGameObject("bullet");
        bullet->SetLayer(layer);
        bullet->transform().SetPosition(at);
        bullet->AddComponent<engine::SphereCollider>()->isTrigger = true;
        if (isBullet) {
            auto* projectile = bullet->AddComponent<slowfire::Projectile>();
            projectile->speed = 1.0f; // creeping: at 0.05 a twentieth of a unit per real second
            projectile->gravityModifier = 0.0f;
            projectile->range = 1000.0f;
            projectile->hitscanMask = 0;
        }
        world.EndBuild();
        return bullet;
    }
    // How often the field caught 'bullet'.
    int HitsOn(const engine::GameObject* bullet) const
    {
        // The recorder keeps one value per catch, so a bullet caught twice would count 2.
        return static_cast<int>(std::ranges::count(hits.Values(), bullet));
    }
    int ActiveStopEffects() const
    {
        int active = 0;
        // The tag takes in other objects as well, hence the check by name. Copies still waiting in
        // the pool must not count: the six-bullet test expects exactly 4, though the four entries
        // provide for 16.
        for (engine::GameObject* object : world.FindGameObjectsWithTag("Untagged"))
            active += object->name() == "stop effect" ? 1 : 0;
        return active;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    GunAssets assets;
    engine::World world;
    // Needs 'assets' and 'world' constructed first, and is itself complete before the constructor
    // body uses its time manager.
    GunRig rig{world, assets, GunRig::TimeScene()};
    engine::Template stopEffect{"stop effect", [](engine::World& w) { return w.CreateGameObject("stop effect"); }};
    BulletStopAbility* player = nullptr;
    testing_support::EventRecorder<engine::GameObject*> hits{BulletStopAbility::OnBulletHit};
};

// Pins the range between 20 and 30 units and the duration between 4.7 and 5.05 real seconds.
TEST_F(BulletStopAbilityTest, CatchesEnemyBulletsWithinRangeForFiveRealSecondsOfSlowMotion)
{
    engine::GameObject* near = AddBullet({0, 1, 20}, kEnemyBulletLayer);
    engine::GameObject* far = AddBullet({0, 1, 30}, kEnemyBulletLayer);
    engine::GameObject* own = AddBullet({0, 1, 5}, kPlayerBulletLayer);
    engine::GameObject* notABullet = AddBullet({5, 1, 0}, kEnemyBulletLayer, false);
    world.Step(kFrame);

    slowfire::Weapon::OnManualReload.Raise();
    rig.StepSeconds(0.2f);
    EXPECT_EQ(HitsOn(near), 1);
    EXPECT_TRUE(near->GetComponent<slowfire::Projectile>()->IsStopped());
    EXPECT_EQ(HitsOn(far), 0);
    EXPECT_EQ(HitsOn(own), 0);
    EXPECT_EQ(HitsOn(notABullet), 0);

    // Arrives while the field is open, and behind the player: the field keeps catching newcomers,
    // not just the bullets present when it opened.
    engine::GameObject* late = AddBullet({0, 1, -10}, kEnemyBulletLayer);
    rig.StepSeconds(4.5f);
    EXPECT_EQ(HitsOn(late), 1);
    EXPECT_EQ(HitsOn(near), 1); // a stopped bullet is caught once
    EXPECT_TRUE(player->FieldIsOpen());

    // 0.2 + 4.5 + 0.35 = 5.05 seconds since the field opened, just past its five.
    rig.StepSeconds(0.35f);
    EXPECT_FALSE(player->FieldIsOpen());
    engine::GameObject* tooLate = AddBullet({10, 1, 0}, kEnemyBulletLayer);
    rig.StepSeconds(1.0f);
    EXPECT_EQ(HitsOn(tooLate), 0);
    EXPECT_TRUE(slowfire::TimeManager::inSlowMo); // the field ends by itself, not with slow motion
}

TEST_F(BulletStopAbilityTest, EachCatchPlacesAStopEffectFromTheWorldPool)
{
    engine::GameObject* bullet = AddBullet({0, 1, 12}, kEnemyBulletLayer);
    world.Step(kFrame);
    slowfire::Weapon::OnManualReload.Raise();
    rig.StepSeconds(0.2f);

    ASSERT_GE(HitsOn(bullet), 1);
    EXPECT_GE(ActiveStopEffects(), 1);
}

// Six catches and four stop effects in the pool: the last two bullets stop without one.
TEST_F(BulletStopAbilityTest, CatchesBeyondTheStopEffectsInThePoolStillStopTheBullets)
{
    std::vector<engine::GameObject*> bullets;
    // x runs from -2.5 to 2.5 in steps of one, at most about 12.3 units from the origin, so all
    // six are well within range.
    for (int i = 0; i < 6; ++i)
        bullets.push_back(AddBullet({static_cast<float>(i) - 2.5f, 1, 12}, kEnemyBulletLayer));
    world.Step(kFrame);
    slowfire::Weapon::OnManualReload.Raise();
    rig.StepSeconds(0.2f);

    for (engine::GameObject* bullet : bullets)
        EXPECT_TRUE(bullet->GetComponent<slowfire::Projectile>()->IsStopped());
    EXPECT_EQ(ActiveStopEffects(), 4);
}

TEST_F(BulletStopAbilityTest, TheFieldRunsOnRealTimeEvenWhenTimeIsStopped)
{
    engine::GameObject* bullet = AddBullet({0, 1, 8}, kEnemyBulletLayer);
    world.Step(kFrame);
    slowfire::Weapon::OnManualReload.Raise();
    // Comes after the raise, so the field is already due to open when time stops. Counted in game
    // time, it would still be open after the 5.2 real seconds stepped below.
    rig.timeManager->PauseGame(0.0f);

    rig.StepSeconds(0.2f);
    EXPECT_GE(HitsOn(bullet), 1);
    rig.StepSeconds(5.0f);
    EXPECT_FALSE(player->FieldIsOpen());
}

} // namespace
