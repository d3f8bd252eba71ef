/*
 * Loads the game's own content and plays with the guns in it, so that a mistake in the data fails
 * here as well as one in the code. Types are registered first, then the library loads, then a gun
 * is instantiated under the rig's hands and fired at a body through the static Fire flag and
 * physics. The parameterised tests repeat this for each named gun, checking damage, kick and wear.
 * The plain tests at the end look at what the guns and the game scene's pool are made of, without
 * firing.
 */
#include "GameTypes.h"
#include "support/rig/GunRig.h"

#include "core/GameController.h"
#include "core/ObjectPooler.h"
#include "platform/render/ParticleEffect.h"
#include "time/ComboTiming.h"
#include "time/LocationHitComboPattern.h"
#include "weapons/BurstRifle.h"
#include "weapons/ComboBurstShot.h"
#include "weapons/ComboGrenadeShot.h"
#include "weapons/ExplosiveProjectile.h"
#include "weapons/Pellets.h"
#include "weapons/PiercingProjectile.h"
#include "weapons/Shotgun.h"
#include "world/PooledEffect.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleEffect.h"
#include "player/TouchInputManager.h"
#include "time/TimeManager.h"
#include "world/HealthObject.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponLevelStats.h"
#include "weapons/WeaponManager.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>

using engine::GameObject;

namespace {

// Sixty frames make a second, so the frame counts below divide by 60: 90 frames are 1.5 seconds,
// 240 are 4.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBodyLayer = 11;
// These are template names to look up and also become the test names, so they may hold only
// letters, digits and underscores.
const char* const kGuns[] = {"Pistol", "AssaultRifle", "SMG", "Shotgun", "SniperRifle", "LaserRifle", "BurstRifle"};
// The sniper rifle's piercing bullets report no hits.
bool ReportsHits(std::string_view gun) { return gun != "SniperRifle"; }

// Counts only the hits reported with index 1. A hit on the test body under another index would
// leave the count short of the damage dealt and fail the comparison.
struct BodyHits {
    int count = 0;
    void Record(int hitIndex, GameObject*) { count += hitIndex == 1 ? 1 : 0; }
};

class ContentGunTest : public ::testing::TestWithParam<const char*> {
protected:
    ContentGunTest()
    {
        // The library resolves component types through this registry, so the types have to be in
        // it before Load.
        slowfire::RegisterGameTypes(types);
        // Kept in a field because a fatal assertion cannot be used in a constructor; each test
        // asserts it before it touches a gun.
        loaded = library.Load(testsupport::GameContentFolder());
        engine::PhysicsWorld::Ensure(world);
        slowfire::Projectile::OnHitInfo.Add(&hits, &BodyHits::Record);
    }

    // A test player holding the named gun from content/.
    slowfire::Weapon* HoldGun(const char* name)
    {
        // An unknown name gives null, as does a failed instantiation or a template without a
        // Weapon, so callers assert the result and print the library's last error.
        const engine::Template* gun = library.FindTemplate(name);
        if (!gun)
            return nullptr;
        GameObject* held = world.Instantiate(*gun, &rig.hands->transform());
        return held ? held->GetComponent<slowfire::Weapon>() : nullptr;
    }

    // A body of plenty of health, 'size' wide, high and deep, 'distance' straight ahead of the
    // hands.
    slowfire::HealthObject* AddBodyAhead(float distance, const engine::Vector3& size)
    {
        GameObject* enemy = world.CreateGameObject("enemy");
        auto* health = enemy->AddComponent<slowfire::HealthObject>();
        // Enough to outlast the fire of these tests, so that the health lost stays a full sum of
        // the damage.
        health->maxHealth = 10000.0f;
        GameObject* body = world.CreateGameObject("body");
        // The collider sits on a child and the health on its parent, so a bullet has to find the
        // health up the hierarchy from what it struck.
        body->transform().SetParent(&enemy->transform(), false);
        body->transform().SetPosition({0.0f, 0.0f, distance});
        body->SetLayer(kBodyLayer);
        body->AddComponent<engine::BoxCollider>()->size = size;
        return health;
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The library refers to types, and the rig to world and assets, so each must come
    // after what it uses.
    engine::TypeRegistry types;
    engine::ContentLibrary library{types};
    bool loaded = false;
    testing_support::GunAssets assets;
    engine::World world;
    testing_support::GunRig rig{world, assets, testing_support::GunRig::TimeScene()};
    BodyHits hits;
};

TEST_P(ContentGunTest, HeldGunWithFireHeldDamagesATargetThroughPhysics)
{
    ASSERT_TRUE(loaded) << library.lastError();
    slowfire::Weapon* gun = HoldGun(GetParam());
    ASSERT_NE(gun, nullptr) << library.lastError();
    slowfire::HealthObject* health = AddBodyAhead(15.0f, {6.0f, 6.0f, 1.0f});
    world.Step(kFrame);

    slowfire::TouchInputManager::Fire = true;
    world.StepFrames(90, kFrame);
    slowfire::TouchInputManager::Fire = false;
    world.StepFrames(150, kFrame); // past every bullet's lifetime and fade

    ASSERT_NE(gun->GetWeaponStats(), nullptr);
    const float damage = static_cast<float>(gun->GetWeaponStats()->damage);
    const float dealt = health->maxHealth - health->currentHealth;
    // Needed beside the remainder check, which a gun that dealt nothing would also pass.
    EXPECT_GT(dealt, 0.0f);
    // With a damage of 25, a total of 75 leaves no remainder, while 80 leaves 5 and shows that
    // some hit was not worth a full bullet.
    EXPECT_FLOAT_EQ(std::fmod(dealt, damage), 0.0f) << "whole bullets' damage";
    if (ReportsHits(GetParam()))
        EXPECT_FLOAT_EQ(dealt, static_cast<float>(hits.count) * damage);
    EXPECT_EQ(world.FindObjectsOfType<slowfire::Projectile>().size(), 0u) << "every bullet is back in its pool";
}

// Fire held for seconds kicks the holder shot after shot: the gun shakes by the hands and its
// shots keep leaving from there, so a body a few steps ahead goes on taking them.
TEST_P(ContentGunTest, LongFireKeepsTheMuzzleByTheHandsAndHitsABodyCloseAhead)
{
    ASSERT_TRUE(loaded) << library.lastError();
    slowfire::Weapon* gun = HoldGun(GetParam());
    ASSERT_NE(gun, nullptr) << library.lastError();
    // Smaller and closer than in the test above: the front face is at 2.75, so a muzzle pushed far
    // ahead by the kick would end up beyond the body and its shots would miss.
    slowfire::HealthObject* health = AddBodyAhead(3.0f, {1.5f, 1.5f, 0.5f});
    world.Step(kFrame);
    const GameObject* muzzle = gun->firePoint.Get();
    ASSERT_NE(muzzle, nullptr);
    // Taken after the first step and before any shot, as the point from which the kick is
    // measured.
    const engine::Vector3 rest = muzzle->transform().position();

    constexpr int kHeldFrames = 240;
    float farthest = 0.0f;
    float healthAfterTwoSeconds = 0.0f;
    slowfire::TouchInputManager::Fire = true;
    for (int frame = 1; frame <= kHeldFrames; ++frame) {
        world.Step(kFrame);
        // The maximum is kept over the frames because the gun may swing back between shots, and
        // its final position alone would hide a large kick.
        farthest = std::max(farthest, engine::Vector3::Distance(muzzle->transform().position(), rest));
        // Frame 120 is two seconds in. Comparing with the health at the end proves hits in the
        // second half, which a total for the whole run would not.
        if (frame == kHeldFrames / 2)
            healthAfterTwoSeconds = health->currentHealth;
    }
    slowfire::TouchInputManager::Fire = false;
    world.StepFrames(30, kFrame);

    EXPECT_LT(farthest, 0.25f) << "the kick moves the gun by the hands, it does not throw it ahead";
    EXPECT_LT(health->currentHealth, healthAfterTwoSeconds) << "still hit after two seconds of fire";
}

// Declared with TEST_F on a parameterised fixture, so it runs once and must not call GetParam.
TEST_F(ContentGunTest, ReloadClipEventsReachTheGunAndFillTheSpecialMagazine)
{
    ASSERT_TRUE(loaded) << library.lastError();
    slowfire::Weapon* rifle = HoldGun("AssaultRifle");
    ASSERT_NE(rifle, nullptr) << library.lastError();
    world.Step(kFrame);

    // This only starts the reload; the magazine is filled later by events in the clip, so the clip
    // has to play through.
    rifle->ManualReloading();
    ASSERT_TRUE(slowfire::TimeManager::inSlowMo); // the time manager answers the reload
    ASSERT_TRUE(rifle->Magazine().IsReloading());
    // 2 / (8 * 0.05) = 5 seconds are 300 frames, and ten more leave a margin.
    world.StepFrames(310, kFrame); // the 2 s clip at speed 8 and scale 0.05: five real seconds

    EXPECT_FALSE(rifle->Magazine().IsReloading());
    EXPECT_EQ(rifle->Magazine().BulletInMag(), rifle->magSize);
    EXPECT_TRUE(rifle->Magazine().SpecialMagIn());
}

INSTANTIATE_TEST_SUITE_P(Guns, ContentGunTest, ::testing::ValuesIn(kGuns),
                         [](const auto& info) { return std::string(info.param); });

// A gun that wears shows it: smoke when it turns low, sparks when it is spent.
class ContentGunWearTest : public ContentGunTest {
protected:
    // Frames of fire until the named effect of the held gun shows, at most 'limit'.
    int FireUntilShown(const slowfire::Weapon& gun, const char* effect, int limit)
    {
        // The effect is looked up by name among the gun's children, so the content must give the
        // gun a child of that name with a ParticleEffect on it.
        const auto* shown = gun.gameObject().transform().Find(effect)->gameObject().GetComponent<engine::ParticleEffect>();
        slowfire::TouchInputManager::Fire = true;
        int frames = 0;
        // Stops at the first live particle. An effect that never shows gives back the limit
        // itself, so callers check for a result below it; one already showing gives 0.
        while (frames < limit && shown->particles().empty()) {
            world.Step(kFrame);
            ++frames;
        }
        slowfire::TouchInputManager::Fire = false;
        return frames;
    }
};

TEST_P(ContentGunWearTest, ShowsItsLowDurabilityAndThenItsEnd)
{
    ASSERT_TRUE(loaded) << library.lastError();
    slowfire::Weapon* gun = HoldGun(GetParam());
    ASSERT_NE(gun, nullptr) << library.lastError();
    // A gun with zero durability does not wear, and both waits below would run to their limit.
    ASSERT_GT(gun->defaultDurabilty, 0.0f);
    world.Step(kFrame);
    // Ten minutes of fire at 60 frames a second, 36000 frames, for each of the two waits.
    constexpr int kLimit = 60 * 600;
    EXPECT_LT(FireUntilShown(*gun, "LowDurabilitySmoke", kLimit), kLimit) << "smoke when low";
    // Carries on with the gun as the first wait left it, so smoke has to be awaited before sparks;
    // the frame count starts again from zero.
    EXPECT_LT(FireUntilShown(*gun, "SpentSparks", kLimit), kLimit) << "sparks when spent";
}

// A gun belongs in this list only if its content gives it durability and both named effects.
INSTANTIATE_TEST_SUITE_P(Guns, ContentGunWearTest,
                         ::testing::Values("AssaultRifle", "SMG", "Shotgun", "SniperRifle", "LaserRifle"),
                         [](const auto& info) { return std::string(info.param); });

TEST(ContentGunsTest, EveryWeaponTypeHasAGun)
{
    engine::TypeRegistry types;
    slowfire::RegisterGameTypes(types);
    engine::ContentLibrary library{types};
    ASSERT_TRUE(library.Load(testsupport::GameContentFolder())) << library.lastError();
    // A set, because guns may share a type: the seven names come down to five distinct types.
    std::set<slowfire::WeaponType> typesInContent;
    for (const char* name : kGuns) {
        // A new world for each gun, so that nothing an earlier one created is still around.
        engine::World world;
        const engine::Template* gun = library.FindTemplate(name);
        ASSERT_NE(gun, nullptr) << name;
        GameObject* built = world.Instantiate(*gun);
        ASSERT_NE(built, nullptr) << library.lastError();
        typesInContent.insert(built->GetComponent<slowfire::Weapon>()->currentWeaponType);
    }
    EXPECT_EQ(typesInContent.size(), 5u);
}

} // namespace

namespace {

// Every gun of the content carries a hit-location pattern, its timing challenge and a combo
// shot; the shotgun fires pellets as a Shotgun, the burst rifle bursts as a BurstRifle.
TEST(ContentGunsTest, TheShotgunAndBurstRifleAreTheirClassesAndEveryGunCarriesACombo)
{
    engine::TypeRegistry types;
    slowfire::RegisterGameTypes(types);
    engine::ContentLibrary library{types};
    ASSERT_TRUE(library.Load(testsupport::GameContentFolder())) << library.lastError();
    for (const char* name : kGuns) {
        engine::World world;
        GameObject* gun = world.Instantiate(*library.FindTemplate(name));
        ASSERT_NE(gun, nullptr) << name;
        EXPECT_NE(gun->GetComponent<slowfire::LocationHitComboPattern>(), nullptr) << name;
        EXPECT_NE(gun->GetComponent<slowfire::ComboTiming>(), nullptr) << name;
        // Either kind of combo shot will do; which one a gun carries is left to the content.
        EXPECT_TRUE(gun->GetComponent<slowfire::ComboBurstShot>() || gun->GetComponent<slowfire::ComboGrenadeShot>())
            << name;
    }
    engine::World world;
    GameObject* shotgun = world.Instantiate(*library.FindTemplate("Shotgun"));
    EXPECT_NE(shotgun->GetComponent<slowfire::Shotgun>(), nullptr);
    // The pellets are not on the gun itself but on what its own pool hands out at entry 0.
    EXPECT_NE(shotgun->GetComponent<slowfire::ObjectPooler>()->GetPooledObject(0)->GetComponent<slowfire::Pellets>(),
              nullptr);
    EXPECT_NE(world.Instantiate(*library.FindTemplate("BurstRifle"))->GetComponent<slowfire::BurstRifle>(), nullptr);
}

// The game scene's world pool: the blast of explosives at 5, the perks' explosive and
// piercing bullets at their fixed entries.
TEST(ContentGunsTest, TheWorldPoolHoldsTheBlastAndTheSpecialBullets)
{
    testsupport::ContentFixture content;
    ASSERT_TRUE(content.Load(testsupport::GameContentFolder())) << content.lastError();
    engine::World world;
    ASSERT_NE(content.LoadScene(world, "Game"), nullptr) << content.lastError();
    // The controller comes with the scene, so the scene must be loaded before Current is asked for
    // its pool.
    slowfire::ObjectPooler* pool = slowfire::GameController::Current()->WorldItemPool();
    ASSERT_NE(pool, nullptr);

    GameObject* blast = pool->GetPooledObject(5);
    ASSERT_NE(blast, nullptr);
    EXPECT_NE(blast->GetComponent<engine::ParticleEffect>(), nullptr);
    EXPECT_EQ(blast->GetComponent<slowfire::PooledEffect>()->soundName, "explosion");
    EXPECT_NE(pool->GetPooledObject(slowfire::WorldItem::ExplosiveProjectile)->GetComponent<slowfire::ExplosiveProjectile>(),
              nullptr);
    EXPECT_NE(pool->GetPooledObject(slowfire::WorldItem::PiercingProjectile)->GetComponent<slowfire::PiercingProjectile>(),
              nullptr);
}

} // namespace
