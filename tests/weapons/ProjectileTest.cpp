/*
 * Tests the flight of a bullet from its launch out of a pool to its hit or its fading. The fixture
 * builds a bullet pool and a game manager with a pool of hit effects, Launch fires a bullet along
 * +z, and stepping the world moves it. HitLog records the two static hit events, and the tests
 * compare these with the bullet's state, the health lost and the effects that are active. Later
 * parts fire through a real gun, check the damage numbers and launch a laser bullet.
 */
#include "support/rig/GunRig.h"

#include "flow/GameManager.h"
#include "core/ObjectPooler.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/GlassPane.h"
#include "player/TouchInputManager.h"
#include "time/BulletStopAbility.h"
#include "time/TimeManager.h"
#include "platform/ui/Text.h"
#include "weapons/DamageManager.h"
#include "world/HealthObject.h"
#include "weapons/LaserProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "world/Destructible.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
using engine::World;
using slowfire::Projectile;
using slowfire::GlassPane;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHeadLayer = 10;
constexpr int kBodyLayer = 11;
constexpr int kShieldLayer = 12;
constexpr int kDestructibleLayer = 13;
constexpr int kDebrisLayer = 20; // glass pieces: bullets pass them
constexpr int kDefaultHitParticle = 0;
constexpr int kWorldEffectKinds = 5;
constexpr int kLoneBullet = 1; // pool kind of a single bullet, to see it come back

// Keeps the calls of the two hit events in order, so a test can check that an event came, how
// often, and with which values.
struct HitLog {
    struct Info {
        int index;
        GameObject* object;
    };
    struct Pos {
        bool good;
        Vector3 position;
    };
    std::vector<Info> infos;
    std::vector<Pos> positions;
    void RecordInfo(int index, GameObject* object) { infos.push_back({index, object}); }
    void RecordPos(bool good, Vector3 position) { positions.push_back({good, position}); }
};

GameObject* BuildBullet(World& world)
{
    GameObject* bullet = world.CreateGameObject("bullet");
    auto* projectile = bullet->AddComponent<Projectile>();
    projectile->headLayer = kHeadLayer;
    projectile->shieldLayer = kShieldLayer;
    projectile->destructibleLayer = kDestructibleLayer;
    projectile->secretLayer = kDestructibleLayer;
    projectile->ressourceLayer = kDestructibleLayer;
    projectile->defaultHitParticle = kDefaultHitParticle;
    // Without gravity the bullet stays on the z axis, and the expected distances are plain speed
    // times time. The gravity test sets its own value.
    projectile->gravityModifier = 0.0f;
    // Clears the debris bit from the default layers. Otherwise the pieces of a broken pane could
    // stop the bullet that broke it.
    projectile->hitscanMask = engine::LayerMask::DefaultRaycastLayers().value & ~engine::LayerMask::Of(kDebrisLayer).value;
    // The visible part is a separate child, so it can be hidden while the bullet itself stays
    // active until it goes back to the pool.
    GameObject* graphic = world.CreateGameObject("graphic");
    graphic->transform().SetParent(&bullet->transform(), false);
    projectile->graphic = graphic;
    return bullet;
}

// Declared here because the fixture's numberTemplate needs it, while the body stands with the
// damage number tests.
GameObject* BuildDamageNumber(World& world);

class ProjectileTest : public ::testing::Test {
protected:
    ProjectileTest()
    {
        engine::PhysicsWorld::Ensure(world);
        Projectile::OnHitInfo.Add(&hits, &HitLog::RecordInfo);
        Projectile::OnHitPos.Add(&hits, &HitLog::RecordPos);
        world.BeginBuild();
        GameObject* pools = world.CreateGameObject("pools");
        bulletPool = pools->AddComponent<slowfire::ObjectPooler>();
        // The place in itemsToPool is the kind passed to GetPooledObject: kind 0 has eight
        // bullets, kind 1 a single one.
        bulletPool->itemsToPool.push_back({&bulletTemplate, 8, false});
        bulletPool->itemsToPool.push_back({&bulletTemplate, 1, false}); // kLoneBullet
        GameObject* game = world.CreateGameObject("GameManager");
        worldPool = game->AddComponent<slowfire::ObjectPooler>();
        for (int kind = 0; kind < kWorldEffectKinds; ++kind) {
            const std::string name = "effect" + std::to_string(kind);
            effectTemplates.push_back({name, [name](World& w) { return w.CreateGameObject(name); }});
        }
        // A second loop, because the pool keeps the addresses of the templates. Taken while
        // effectTemplates was still growing, they would dangle after a reallocation.
        for (const engine::Template& effect : effectTemplates)
            worldPool->itemsToPool.push_back({&effect, 2, false});
        game->AddComponent<slowfire::GameManager>()->worldItemPool = worldPool;
        world.EndBuild();
    }

    GameObject* AddBox(const char* name, const Vector3& position, const Vector3& size, int layer,
                       engine::Transform* parent = nullptr)
    {
        GameObject* box = world.CreateGameObject(name);
        if (parent)
            box->transform().SetParent(parent, false);
        box->transform().SetPosition(position);
        box->SetLayer(layer);
        box->AddComponent<engine::BoxCollider>()->size = size;
        return box;
    }

    // Fired along +z from the origin, as a gun does: fields first, then activation.
    Projectile* Launch(float speed = 100.0f, float range = 50.0f, float damage = 25.0f, int kind = 0)
    {
        GameObject* object = bulletPool->GetPooledObject(kind);
        auto* bullet = object->GetComponent<Projectile>();
        // Activation starts the flight from these fields, so they are written while the bullet is
        // still inactive. Its lifetime is range / speed, by default 50 / 100 = 0.5 s.
        bullet->speed = speed;
        bullet->range = range;
        bullet->damage = damage;
        // A pooled bullet may still lie where its last flight ended, so it is put back to the
        // origin.
        object->transform().SetPositionAndRotation(Vector3::zero(), engine::Quaternion::identity());
        object->SetActive(true);
        return bullet;
    }

    // Effects of the different kinds are children of the same pool object, so the name tells the
    // kind and the active flag tells whether the effect is in use.
    int ActiveEffects(int kind) const
    {
        const std::string name = "effect" + std::to_string(kind);
        int active = 0;
        for (const engine::Transform* child : worldPool->transform().children())
            active += child->gameObject().activeSelf() && child->gameObject().name() == name ? 1 : 0;
        return active;
    }

    World world;
    engine::LogCapture log;
    engine::Template bulletTemplate{"bullet", BuildBullet};
    std::vector<engine::Template> effectTemplates; // one per world-pool index
    engine::Template numberTemplate{"number", BuildDamageNumber};
    slowfire::ObjectPooler* bulletPool = nullptr;
    slowfire::ObjectPooler* worldPool = nullptr;
    HitLog hits;
};

TEST_F(ProjectileTest, BulletThatHitsNothingFadesAfterRangeOverSpeedAndReportsAMiss)
{
    Projectile* bullet = Launch(100.0f, 50.0f, 25.0f, kLoneBullet);

    // The lifetime of 50 / 100 = 0.5 s ends between the two checks, at 29 and at 31 frames.
    world.StepFrames(29, kFrame); // 0.483 s
    EXPECT_FALSE(bullet->isBeingDisable);
    world.StepFrames(2, kFrame); // 0.517 s
    EXPECT_TRUE(bullet->isBeingDisable);
    EXPECT_FALSE(bullet->graphic->activeSelf());
    const Vector3 faded = bullet->transform().position();
    // The bullet may fade up to one frame of flight away from its range, 100 / 60 = 1.67 units.
    EXPECT_NEAR(faded.z, 50.0f, 100.0f * kFrame);

    // After fading, the hidden bullet stays active for about one more second. It is still out
    // after 88 frames and back after 92, and the miss is reported with the place where it faded.
    world.StepFrames(57, kFrame); // 1.467 s
    EXPECT_TRUE(bullet->gameObject().activeSelf());
    EXPECT_TRUE(hits.positions.empty());
    world.StepFrames(4, kFrame); // 1.533 s
    EXPECT_FALSE(bullet->gameObject().activeSelf()) << "back in its pool";
    ASSERT_EQ(hits.positions.size(), 1u);
    EXPECT_FALSE(hits.positions[0].good);
    EXPECT_EQ(hits.positions[0].position, faded);
    EXPECT_EQ(bulletPool->GetPooledObject(kLoneBullet), &bullet->gameObject()) << "the pool hands it out again";
}

TEST_F(ProjectileTest, EveryFrameRunsExactlyItsSubSteps)
{
    Projectile* bullet = Launch(60.0f);
    // At 60 units per second one frame is exactly 1 unit. A sub-step too many or too few would
    // miss the narrow tolerance.
    world.Step(kFrame);
    EXPECT_NEAR(bullet->transform().position().z, 1.0f, 1e-4f);
}

TEST_F(ProjectileTest, GravityBendsTheFlightByTheModifier)
{
    Projectile* bullet = Launch(60.0f);
    // Set after the launch, so the modifier must be read during the flight. With a gravity of
    // -9.81, for example, one frame gives -9.81 * 0.5 / 60 = -0.08175.
    bullet->gravityModifier = 0.5f;
    world.Step(kFrame);
    const float gravity = engine::PhysicsWorld::Ensure(world).gravity().y;
    EXPECT_NEAR(bullet->bulletVelocity.y, gravity * 0.5f * kFrame, 1e-5f);
    EXPECT_LT(bullet->transform().position().y, 0.0f);
}

struct TimeScaleCase {
    float timeScale;
    float expectedDistance; // after one real second at 100 units per second
};

class BulletTimeScale : public ProjectileTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(BulletTimeScale, FliesOnScaledTime)
{
    // A range of 1000 gives a lifetime of 10 s, so the bullet cannot fade within the second
    // measured here. At scale 0.05 it flies 100 * 0.05 = 5 units.
    Projectile* bullet = Launch(100.0f, 1000.0f);
    world.time.timeScale = GetParam().timeScale;

    world.StepFrames(60, kFrame);

    EXPECT_NEAR(bullet->transform().position().z, GetParam().expectedDistance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletTimeScale,
                         ::testing::Values(TimeScaleCase{0.0f, 0.0f}, TimeScaleCase{0.05f, 5.0f},
                                           TimeScaleCase{0.5f, 50.0f}));

// One part of a body and what a hit on it must cause. The value -2 is free to mean no event, since
// the index raised is 0 for a head, 1 for a body and -1 for things without health.
struct BodyHitCase {
    const char* name;
    int layer;
    float damage;
    float expectedLoss;
    int expectedHitInfo; // -2: none raised
    int expectedEffect;
};

class HealthHit : public ProjectileTest, public ::testing::WithParamInterface<BodyHitCase> {};

TEST_P(HealthHit, DamagesReportsAndPlacesTheEffectOfThePartStruck)
{
    GameObject* enemy = world.CreateGameObject("enemy");
    auto* health = enemy->AddComponent<slowfire::HealthObject>();
    health->maxHealth = 100.0f;
    AddBox("part", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 1.0f}, GetParam().layer, &enemy->transform());
    // The health object takes its starting health in this step; the loss below is measured from
    // it.
    world.Step(kFrame);

    Projectile* bullet = Launch(100.0f, 50.0f, GetParam().damage);
    // Ten frames cover 16.7 units, enough to reach the front face at 10 - 0.5 = 9.5.
    world.StepFrames(10, kFrame);

    EXPECT_FLOAT_EQ(health->maxHealth - health->currentHealth, GetParam().expectedLoss);
    if (GetParam().expectedHitInfo == -2) {
        EXPECT_TRUE(hits.infos.empty());
    } else {
        ASSERT_EQ(hits.infos.size(), 1u);
        EXPECT_EQ(hits.infos[0].index, GetParam().expectedHitInfo);
        // The event names the owner of the health, not the box that was struck.
        EXPECT_EQ(hits.infos[0].object, enemy);
    }
    ASSERT_EQ(hits.positions.size(), 1u);
    EXPECT_TRUE(hits.positions[0].good);
    EXPECT_NEAR(hits.positions[0].position.z, 9.5f, 1e-3f);
    EXPECT_EQ(bullet->hitParticleIndex, GetParam().expectedEffect);
    EXPECT_EQ(ActiveEffects(GetParam().expectedEffect), 1);
    EXPECT_TRUE(bullet->hasHit);
    EXPECT_FALSE(bullet->graphic->activeSelf());
    EXPECT_EQ(bullet->bulletVelocity, Vector3::zero());
}

// A head hit counts double and is then rounded: 7.25 * 2 = 14.5 becomes 14, the even neighbour,
// where rounding up would give 15. A body hit keeps its damage. Shields take no health and raise
// no hit info, and layer 23 acts as one although BuildBullet does not name it.
INSTANTIATE_TEST_SUITE_P(Parts, HealthHit,
                         ::testing::Values(BodyHitCase{"Head", kHeadLayer, 15.0f, 30.0f, 0, 1},
                                           BodyHitCase{"HeadRoundsHalfToEven", kHeadLayer, 7.25f, 14.0f, 0, 1},
                                           BodyHitCase{"Body", kBodyLayer, 15.0f, 15.0f, 1, 1},
                                           BodyHitCase{"Shield", kShieldLayer, 15.0f, 0.0f, -2, 4},
                                           BodyHitCase{"BossShield", 23, 15.0f, 0.0f, -2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, PropHitDestroysItPlacesBothImpactsAndReportsOnce)
{
    GameObject* prop = AddBox("crate", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, kDestructibleLayer);
    prop->AddComponent<slowfire::Destructible>()->initialObject = prop;
    const engine::Handle<GameObject> intact(prop); // the prop frees itself when destroyed

    Projectile* bullet = Launch();
    world.StepFrames(10, kFrame);

    EXPECT_FALSE(intact);
    // A prop raises the hit info alone, with -1 and no object. A plain wall, in the next test,
    // raises the position as well.
    ASSERT_EQ(hits.infos.size(), 1u);
    EXPECT_EQ(hits.infos[0].index, -1);
    EXPECT_EQ(hits.infos[0].object, nullptr);
    EXPECT_TRUE(hits.positions.empty());
    EXPECT_EQ(bullet->hitParticleIndex, kDefaultHitParticle);
    EXPECT_EQ(ActiveEffects(kDefaultHitParticle), 1);
    EXPECT_EQ(ActiveEffects(2), 1) << "the second effect comes with the surface impact";
    EXPECT_TRUE(bullet->hasHit);
}

TEST_F(ProjectileTest, PlainSurfaceHitReportsAGoodHitPosition)
{
    AddBox("wall", {0.0f, 0.0f, 10.0f}, {10.0f, 10.0f, 1.0f}, 0);
    Projectile* bullet = Launch();
    world.StepFrames(10, kFrame);

    ASSERT_EQ(hits.positions.size(), 1u);
    EXPECT_TRUE(hits.positions[0].good);
    EXPECT_NEAR(hits.positions[0].position.z, 9.5f, 1e-3f);
    ASSERT_EQ(hits.infos.size(), 1u);
    EXPECT_EQ(hits.infos[0].index, -1);
    EXPECT_NEAR(bullet->transform().position().z, 9.5f, 1e-3f);
    EXPECT_EQ(ActiveEffects(kDefaultHitParticle), 1);
    EXPECT_EQ(ActiveEffects(2), 1);

    // Two seconds are more than the 0.5 s of lifetime and the second until the bullet returns, so
    // a miss would have been recorded by now.
    world.StepFrames(120, kFrame);
    EXPECT_EQ(hits.positions.size(), 1u) << "a bullet that hit reports no miss when it fades";
}

TEST_F(ProjectileTest, GlassIsShatteredOnceAndTheFlightGoesOnPastIt)
{
    world.BeginBuild();
    // The pane is on the same layer as the crate that stopped a bullet above. It differs by its
    // tag and its GlassPane component, and the bullet must pass it.
    GameObject* pane = AddBox("pane", {0.0f, 0.0f, 10.0f}, {10.0f, 10.0f, 0.1f}, kDestructibleLayer);
    pane->SetTag("Brittlepane");
    auto* glass = pane->AddComponent<GlassPane>();
    glass->pieceLayer = kDebrisLayer;
    world.EndBuild();
    AddBox("wall", {0.0f, 0.0f, 20.0f}, {10.0f, 10.0f, 1.0f}, 0);

    Projectile* bullet = Launch(100.0f, 100.0f);
    world.Step(kFrame); // 1.67 units
    // Six frames make 10 units, just past the front of the pane at 10 - 0.05 = 9.95, so it breaks
    // in the sixth frame. The bound of 10.5 checks that the bullet does not leap ahead after the
    // break.
    world.StepFrames(5, kFrame); // reaches the pane within this run
    EXPECT_FALSE(bullet->hasHit);
    EXPECT_EQ(hits.infos.size(), 1u) << "the pane, once";
    EXPECT_TRUE(glass->isShattered());
    EXPECT_LT(bullet->transform().position().z, 10.5f);

    // Sixteen frames would carry the bullet 26.7 units, so the wall's face at 20 - 0.5 = 19.5 has
    // to stop it.
    world.StepFrames(10, kFrame);
    EXPECT_TRUE(bullet->hasHit);
    EXPECT_NEAR(bullet->transform().position().z, 19.5f, 1e-3f);
    EXPECT_EQ(hits.infos.size(), 2u) << "the pane once, then the wall";
    ASSERT_EQ(hits.positions.size(), 1u);
    EXPECT_NEAR(hits.positions[0].position.z, 19.5f, 1e-3f);
    EXPECT_EQ(ActiveEffects(kDefaultHitParticle), 1) << "the wall gets its impact though the pane had none";
    EXPECT_EQ(ActiveEffects(2), 1);
}

TEST_F(ProjectileTest, StoppedBulletIsVisibleAgainOnItsNextFlight)
{
    // The lifetime is 1 / 100 = 0.01 s, shorter than the single frame stepped before the stop.
    Projectile* bullet = Launch(100.0f, 1.0f, 25.0f, kLoneBullet);
    world.Step(kFrame);
    slowfire::BulletStopAbility::OnBulletHit.Raise(&bullet->gameObject());
    ASSERT_TRUE(bullet->isStopped);
    bullet->gameObject().SetActive(false); // back to the pool

    slowfire::TimeManager::inSlowMo = true; // where a stopped bullet hides
    // The pool has one bullet of this kind, so the new flight gets the same object with its old
    // state. The launch must clear isStopped, or the graphic would stay hidden in slow motion.
    Projectile* again = Launch(100.0f, 50.0f, 25.0f, kLoneBullet);
    ASSERT_EQ(again, bullet);
    world.StepFrames(3, kFrame);

    EXPECT_FALSE(again->isStopped);
    EXPECT_TRUE(again->graphic->activeSelf());
}

TEST_F(ProjectileTest, StopExtendsTheLifetimeOfTheStoppedBulletOnly)
{
    Projectile* stopped = Launch(100.0f, 50.0f);
    Projectile* other = Launch(100.0f, 50.0f);
    // The event carries the struck object, and only the bullet it names may react.
    slowfire::BulletStopAbility::OnBulletHit.Raise(&stopped->gameObject());

    // After 40 frames, 0.667 s, the normal lifetime of 0.5 s is over. The stopped bullet has 10 s
    // more and flies neither out of its time nor into its fading.
    world.StepFrames(40, kFrame);

    EXPECT_FLOAT_EQ(stopped->lifeTime, 0.5f + 10.0f);
    EXPECT_FALSE(stopped->isBeingDisable);
    EXPECT_TRUE(other->isBeingDisable);
}

TEST_F(ProjectileTest, BulletWithoutTrailFiredInSlowMotionShowsAfterTheDelay)
{
    slowfire::TimeManager::inSlowMo = true;
    Projectile* bullet = Launch();
    EXPECT_FALSE(bullet->graphic->activeSelf());
    // In slow motion the graphic is hidden at launch, and two frames are enough for the delay to
    // pass.
    world.StepFrames(2, kFrame);
    EXPECT_TRUE(bullet->graphic->activeSelf());
}

TEST_F(ProjectileTest, BulletWithoutSpeedHasNoFlightAndSaysSo)
{
    // A lifetime of range / speed does not exist at speed 0, so activation itself turns the bullet
    // off again and logs why. No miss is reported later either.
    Projectile* bullet = Launch(0.0f);
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("speed must be above 0"));
    world.StepFrames(5, kFrame);
    EXPECT_TRUE(hits.positions.empty());
}

TEST_F(ProjectileTest, HeldGunWithFireHeldDamagesATargetThroughPhysics)
{
    testing_support::GunAssets assets;
    testing_support::GunRig rig(world, assets, {});
    // The level is filled before the gun is added, and the spread of 0 sends the shot straight
    // along z.
    assets.level.damage = 20;
    assets.level.bulletVelocity = 200.0f;
    assets.level.maxEffectiveRange = 100.0f;
    rig.AddGun(slowfire::WeaponType::AR, [](slowfire::Weapon& w) { w.minSpreadAngle = 0.0f; });
    GameObject* enemy = world.CreateGameObject("enemy");
    auto* health = enemy->AddComponent<slowfire::HealthObject>();
    health->maxHealth = 100.0f;
    AddBox("body", {0.0f, 0.0f, 30.0f}, {4.0f, 4.0f, 1.0f}, kBodyLayer, &enemy->transform());
    world.Step(kFrame);

    // Fire is held for a single frame, which gives one shot: 100 - 20 = 80.
    slowfire::TouchInputManager::Fire = true;
    world.Step(kFrame);
    slowfire::TouchInputManager::Fire = false;
    // At 200 units per second the body's face at 29.5 is about nine frames away, so 30 frames
    // leave ample time.
    world.StepFrames(30, kFrame);

    EXPECT_FLOAT_EQ(health->currentHealth, 80.0f);
    ASSERT_EQ(hits.infos.size(), 1u);
    EXPECT_EQ(hits.infos[0].index, 1);
    EXPECT_EQ(hits.infos[0].object, enemy);
}

// The text is on a child of the pooled object, which is why the test below looks for it among the
// children.
GameObject* BuildDamageNumber(World& world)
{
    GameObject* number = world.CreateGameObject("number");
    GameObject* label = world.CreateGameObject("label");
    label->transform().SetParent(&number->transform(), false);
    label->AddComponent<engine::Text>();
    return number;
}

struct NumberCase {
    const char* name;
    int layer;
    float damage;
    const char* shown;
    bool headColour;
};

class DamageNumber : public ProjectileTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(DamageNumber, ShowsTheDamageDealtInTheColourOfTheHit)
{
    world.BeginBuild();
    GameObject* manager = world.CreateGameObject("DamageManager");
    auto* numbers = manager->AddComponent<slowfire::ObjectPooler>();
    // With two numbers in the pool, a hit that wrongly showed a second one would be noticed.
    numbers->itemsToPool.push_back({&numberTemplate, 2, false});
    auto* damageManager = manager->AddComponent<slowfire::DamageManager>();
    damageManager->headshotColor = engine::Color::red();
    damageManager->normalColor = engine::Color::white();
    world.EndBuild();
    GameObject* enemy = world.CreateGameObject("enemy");
    enemy->AddComponent<slowfire::HealthObject>()->maxHealth = 100.0f;
    AddBox("part", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 1.0f}, GetParam().layer, &enemy->transform());
    world.Step(kFrame);

    Launch(100.0f, 50.0f, GetParam().damage);
    world.StepFrames(10, kFrame);

    std::vector<engine::Text*> shown;
    // The pool's objects are children of the manager, and just those in use are active.
    for (engine::Transform* child : manager->transform().children())
        if (child->gameObject().activeSelf())
            shown.push_back(child->gameObject().GetComponentInChildren<engine::Text>());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text, GetParam().shown);
    EXPECT_EQ(shown[0]->color, GetParam().headColour ? engine::Color::red() : engine::Color::white());
}

// The number shows the damage after the head's doubling: 15 becomes 30, written without decimals.
// A body hit of 7.5 is neither doubled nor rounded.
INSTANTIATE_TEST_SUITE_P(Hits, DamageNumber,
                         ::testing::Values(NumberCase{"Head", kHeadLayer, 15.0f, "30", true},
                                           NumberCase{"Body", kBodyLayer, 7.5f, "7.5", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

GameObject* BuildLaser(World& world)
{
    GameObject* laser = world.CreateGameObject("laser");
    laser->AddComponent<slowfire::LaserProjectile>()->gravityModifier = 0.0f;
    return laser;
}

TEST_F(ProjectileTest, LaserBulletLeavesAtOneAndAHalfTimesTheSpeed)
{
    engine::Template laserTemplate{"laser", BuildLaser};
    world.BeginBuild();
    auto* pool = world.CreateGameObject("lasers")->AddComponent<slowfire::ObjectPooler>();
    pool->itemsToPool.push_back({&laserTemplate, 1, false});
    world.EndBuild();
    GameObject* laser = pool->GetPooledObject(0);
    // The field gets the plain 60, and the laser applies its factor itself: 60 * 1.5 = 90 units
    // per second, or 1.5 units in one frame.
    laser->GetComponent<Projectile>()->speed = 60.0f;
    laser->SetActive(true);

    world.Step(kFrame);

    EXPECT_NEAR(laser->transform().position().z, 1.5f, 1e-4f);
}

} // namespace
