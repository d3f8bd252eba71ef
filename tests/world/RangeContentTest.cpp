/*
 * Loads the game's content and its range level, then plays it as a player would: shooting targets,
 * bottles and a crate, and walking into a pickup. The constructor does the loading and leaves its
 * outcome in two fields, which the tests assert before they touch the level. Named and Any look up
 * level objects by name, and Shoot sends a rig bullet and steps the world until its effect shows.
 * The tests end by requiring that no error was logged, so a fault in the data fails them even when
 * the behaviour looks right.
 */
#include "PropRig.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "support/ContentFixture.h"
#include "support/Recorder.h"
#include "world/GlassPane.h"
#include "player/MovingPlatformOnTrigger.h"
#include "weapons/Item.h"
#include "time/AbilityPowerUp.h"
#include "progression/AmmoPickup.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "world/Destructible.h"
#include "world/Target.h"
#include "world/TargetExplosion.h"
#include "world/TargetSequence.h"
#include "enemies/DummyHealth.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using engine::GameObject;
using engine::Vector3;
using testing_support::PropRig;

namespace {

constexpr int kTargetCount = 6;
constexpr int kHeadLayer = 10;

// The range level from content, loaded on its own with the game's layer settings, and shot
// at with real bullets. The content comes first, so it outlives the rig's world.
class RangeContentTest : public ::testing::Test, protected testsupport::ContentFixture, protected PropRig {
protected:
    // A failed load leaves loaded false and range null instead of failing here, so that each test
    // can report lastError() itself.
    RangeContentTest()
    {
        loaded = Load(testsupport::GameContentFolder());
        if (!loaded)
            return;
        // The layer rules are applied before the scene is loaded, so its objects meet no frame
        // under other rules.
        if (const auto* physics = Find<engine::PhysicsSettings>("Physics"))
            physics->Apply();
        range = LoadScene(world, "Range");
        // A few frames let the level's components start and settle before a test looks at them.
        world.StepFrames(3, kFrame);
    }

    // Gives null both when no object has the name and when the object lacks the component, so a
    // test's null check covers both.
    template <class T>
    T* Named(const std::string& name) const
    {
        GameObject* object = world.Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Also inactive objects.
    GameObject* Any(const std::string& name) const
    {
        // The list can still hold objects that are already destroyed, so those are passed over;
        // the first live match wins.
        for (const auto& object : world.objects())
            if (!object->IsDestroyed() && object->name() == name)
                return object.get();
        return nullptr;
    }

    // A bullet from 'from' along +z, followed for half a second.
    slowfire::Projectile* Shoot(const Vector3& from)
    {
        slowfire::Projectile* bullet = Fire(from);
        // At speed 100 this is up to 50 units of flight, far more than the 4 to 6 units from which
        // the bottles and the crate are shot.
        world.StepFrames(30, kFrame);
        return bullet;
    }

    bool loaded = false;
    engine::Scene* range = nullptr;
    // Being a member, it listens before the constructor body loads the level, so a secret raised
    // too early would be counted as well.
    testing_support::EventRecorder<> secrets{slowfire::TargetSequence::OnSecretFound};
};

TEST_F(RangeContentTest, HasEverythingTheRangeIsPlayedWith)
{
    ASSERT_TRUE(loaded) << lastError();
    ASSERT_NE(range, nullptr) << lastError();

    for (int lane = 1; lane <= kTargetCount; ++lane) {
        const std::string name = "Training Target " + std::to_string(lane);
        auto* target = Named<slowfire::Target>(name);
        ASSERT_NE(target, nullptr) << name;
        EXPECT_NE(target->shatterVersion, nullptr) << name;
        EXPECT_FLOAT_EQ(target->currentHealth, target->maxHealth) << name;
        const engine::Transform* head = target->transform().Find("Head");
        ASSERT_NE(head, nullptr) << name;
        EXPECT_EQ(head->gameObject().layer(), kHeadLayer) << name;
    }
    EXPECT_EQ(world.FindObjectsOfType<slowfire::DummyHealth>().size(), 2u);
    // A lower bound, so more breakable props can be added to the level without changing the test.
    EXPECT_GE(world.FindObjectsOfType<slowfire::Destructible>().size(), 7u + 3u) << "crates, barrels and bottles";
    auto* glass = Named<slowfire::GlassPane>("Glass Pane");
    ASSERT_NE(glass, nullptr);
    EXPECT_TRUE(glass->gameObject().CompareTag("Brittlepane"));
    EXPECT_NE(world.FindObjectOfType<slowfire::MovingPlatformOnTrigger>(), nullptr);
    EXPECT_GE(world.FindObjectsOfType<slowfire::AmmoPickup>().size(), 1u);
    EXPECT_NE(world.FindObjectOfType<slowfire::AbilityPowerUp>(), nullptr);

    // A set counts each weapon type once, however many guns of that type lie about.
    std::set<slowfire::WeaponType> gunTypes;
    for (slowfire::Item* item : world.FindObjectsOfType<slowfire::Item>())
        if (item->OnGround && item->weapon())
            gunTypes.insert(item->weapon()->currentWeaponType);
    EXPECT_EQ(gunTypes.size(), 5u) << "a gun of every type lies ready";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RangeContentTest, TargetBehindTheGlassShattersItAndFallsToThreeShots)
{
    ASSERT_NE(range, nullptr) << lastError();
    auto* target = Named<slowfire::Target>("Training Target 3");
    ASSERT_NE(target, nullptr);
    auto* glass = Named<slowfire::GlassPane>("Glass Pane");
    ASSERT_NE(glass, nullptr);
    const Vector3 plate = target->transform().position();
    // The target is destroyed during the test, so its position is copied and its object is watched
    // through a handle, which turns false when the object goes.
    const engine::Handle<GameObject> targetObject(&target->gameObject());

    slowfire::Projectile* first = Shoot({plate.x, plate.y, 9.0f});
    EXPECT_TRUE(glass->isShattered()) << "the pane stands in this lane";
    // The bullet must rest 0.04 to 0.08 in front of the plate's centre. That shows the pane broke
    // without stopping it.
    EXPECT_NEAR(first->transform().position().z, plate.z - 0.06f, 0.02f) << "and the flight went on to the plate";
    Shoot({plate.x, plate.y, 9.0f});
    // Still standing after two bullets of the default 25 damage; the third has to bring it down.
    ASSERT_TRUE(targetObject);
    Shoot({plate.x, plate.y, 9.0f});

    EXPECT_FALSE(targetObject);
    GameObject* burst = world.Find("TrainingTargetBroken");
    ASSERT_NE(burst, nullptr);
    EXPECT_NE(burst->GetComponent<slowfire::TargetExplosion>()->glassSound, nullptr) << "named in data";
    EXPECT_TRUE(burst->GetComponent<engine::AudioSource>()->isPlaying()) << "the glass sound";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RangeContentTest, ShootingTheBottlesInAnyOrderRevealsTheSecretOnce)
{
    ASSERT_NE(range, nullptr) << lastError();
    // The cache starts inactive, so it is looked up with Any, which does not skip inactive
    // objects.
    GameObject* cache = Any("Secret Cache");
    ASSERT_NE(cache, nullptr);
    EXPECT_FALSE(cache->activeSelf());

    // Deliberately not in number order: the secret must open whatever the order of the shots.
    for (int bottle : {3, 1, 2}) {
        GameObject* object = world.Find("Secret Bottle " + std::to_string(bottle));
        ASSERT_NE(object, nullptr);
        const Vector3 at = object->transform().position();
        Shoot({at.x, at.y, at.z - 6.0f});
        // The pointer is still used after the shot because a broken bottle only gets its flag set;
        // its object stays in the world.
        EXPECT_TRUE(object->GetComponent<slowfire::Destructible>()->isDestroyed) << bottle;
    }

    // Three bottles broken, but the event may be raised only once, by the last of them.
    EXPECT_EQ(secrets.count(), 1);
    EXPECT_TRUE(cache->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RangeContentTest, CrateBreaksIntoPiecesThatFlyFromTheShot)
{
    ASSERT_NE(range, nullptr) << lastError();
    auto* crate = Named<slowfire::Destructible>("Crate 1");
    ASSERT_NE(crate, nullptr);
    const Vector3 at = crate->transform().position();

    Shoot({at.x, at.y, at.z - 4.0f});

    EXPECT_TRUE(crate->isDestroyed);
    ASSERT_FALSE(crate->destroyedObjects.empty());
    for (const auto& piece : crate->destroyedObjects) {
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->gameObject().activeInHierarchy());
        // The shot comes from z - 4, so a piece thrown back would end up well below this bound.
        // Half a unit is allowed for pieces that start on the crate's near side.
        EXPECT_GT(piece->transform().position().z, at.z - 0.5f) << "no piece flies back at the shooter";
    }
    EXPECT_FALSE(crate->aimTarget->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RangeContentTest, PlayerReachingTheBulletStopPickupTakesIt)
{
    ASSERT_NE(range, nullptr) << lastError();
    const engine::Handle<GameObject> pickup(world.Find("Bullet Stop Pickup"));
    ASSERT_TRUE(pickup);
    // Four units short of the pickup, far enough that the first frames must leave it alone.
    GameObject* player = AddBall("Player", pickup->transform().position() + Vector3{0.0f, 0.0f, -4.0f}, kPlayerLayer);
    player->SetTag("Player");
    world.StepFrames(3, kFrame);
    ASSERT_TRUE(pickup) << "left alone from a distance";

    // Puts the ball right onto the pickup, and the next frames let physics notice the overlap.
    player->transform().SetPosition(pickup->transform().position());
    world.StepFrames(3, kFrame);

    EXPECT_FALSE(pickup);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
