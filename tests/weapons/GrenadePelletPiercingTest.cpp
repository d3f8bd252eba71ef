/*
 * Flies grenades, pellets and piercing bullets down a lane and checks where each stops, what it
 * damages and which events it raises. The fixture holds the world, the rig and recorders on two
 * static projectile events; tests place walls and targets, launch, and step until a condition
 * holds or a set time has passed. Launch takes speed, damage and range in that order, and a
 * bullet's life is its range over its speed. The times are picked so that a stop, a fuse and a
 * spent life can be told apart.
 */
#include "support/Recorder.h"
#include "support/rig/GunRig.h"

#include "platform/core/LogCapture.h"
#include "weapons/Grenade.h"
#include "weapons/Pellets.h"
#include "weapons/PiercingProjectile.h"
#include "world/HealthObject.h"

#include <gtest/gtest.h>

#include <vector>

using engine::GameObject;
using engine::Vector3;
using slowfire::Grenade;
using slowfire::HealthObject;
using slowfire::PiercingProjectile;
using slowfire::Projectile;
using testing_support::BulletKind;
using testing_support::EventRecorder;
using testing_support::kRigFrame;

namespace {

constexpr float kAim = 0.9f; // the height of a target's body

class BulletKindsTest : public ::testing::Test {
protected:
    // Static, because it is called to initialise the rig while the fixture's members are still
    // being built.
    static testing_support::GunRig::Scene Range()
    {
        testing_support::GunRig::Scene scene;
        scene.range = true;
        return scene;
    }

    // A thin wall across the lane at 'z', facing both ways along it.
    void WallAt(float z) { rig.AddWall({0.0f, 1.0f, z}, {6.0f, 4.0f, 0.2f}); }

    // Steps until 'done' (at most 'seconds'), true when it came.
    template <class Done>
    bool StepUntil(Done done, float seconds = 10.0f)
    {
        // The condition is tested before each step, so nothing is stepped if it already holds. It
        // is asked once more after the loop, so that a condition met by the very last step still
        // counts.
        for (int frame = 0; frame < static_cast<int>(seconds / kRigFrame) && !done(); ++frame)
            world.Step(kRigFrame);
        return done();
    }

    float Lost(const HealthObject& target) const { return target.maxHealth - target.currentHealth; }
    int Misses() const
    {
        int misses = 0;
        // The event's flag is true for a hit and false for a flight that ended without one, so the
        // false ones are counted.
        for (bool good : hitPositions.Values<0>())
            misses += good ? 0 : 1;
        return misses;
    }

    // The recorders stand last, so they are listening before a test launches anything and are
    // destroyed before the rig and the world.
    testing_support::GunAssets assets;
    engine::World world;
    engine::LogCapture log;
    testing_support::GunRig rig{world, assets, Range()};
    EventRecorder<int, GameObject*> hitInfos{Projectile::OnHitInfo};
    EventRecorder<bool, Vector3> hitPositions{Projectile::OnHitPos};
};

TEST_F(BulletKindsTest, AGrenadeBouncesOffAWallSlowerThenRestsAtTheNextAndExplodesItsFuseLater)
{
    // The walls are 0.2 thick, so the faces towards the grenade are at z = 4.9 and z = -4.9.
    WallAt(5.0f);
    WallAt(-5.0f);
    world.Step(kRigFrame);
    auto* grenade = static_cast<Grenade*>(rig.Launch(BulletKind::Grenade, {0.0f, kAim, 0.0f}, Vector3::forward(), 20.0f,
                                                     40.0f, 100.0f));

    ASSERT_TRUE(StepUntil([&] { return grenade->bulletVelocity.z < 0.0f; }));
    // One bounce divides the speed by 2.25, so 20 becomes about 8.89.
    EXPECT_NEAR(grenade->bulletVelocity.magnitude(), 20.0f / 2.25f, 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return grenade->hasHit; }));
    EXPECT_NEAR(grenade->transform().position().z, -4.9f, 0.01f);

    // The fuse runs from the moment of rest, and the two checks at 2.9 and 3.1 seconds bracket its
    // three seconds. The flight took about 1.35 seconds, so the explosion comes before the life of
    // 100 / 20 = 5 seconds is over.
    rig.StepSeconds(2.9f);
    EXPECT_TRUE(grenade->gameObject().activeSelf()) << "it waits for its fuse";
    rig.StepSeconds(0.2f);
    EXPECT_FALSE(grenade->gameObject().activeSelf());
    EXPECT_EQ(rig.ActiveWorldEffects(testing_support::kBlastEffect), 1);
}

// Its own damage on the head, the blast's on the body within the inner radius.
TEST_F(BulletKindsTest, AGrenadeOnAHeadExplodesAtOnceAndDealsItsDamageBesidesTheBlast)
{
    HealthObject* target = rig.AddTarget({0.0f, 0.0f, 5.0f});
    world.Step(kRigFrame);
    auto* grenade = rig.Launch(BulletKind::Grenade, {0.0f, 1.75f, 0.0f}, Vector3::forward(), 50.0f, 40.0f, 100.0f);

    // The flight takes about 0.1 seconds. The limit of one second is shorter than the three-second
    // fuse seen in the test above, so a grenade that waited for its fuse would fail here.
    ASSERT_TRUE(StepUntil([&] { return !grenade->gameObject().activeSelf(); }, 1.0f));

    // The direct hit gives 40 and the blast another 40. The target starts with 100, so its health
    // does not run out and cut the sum short.
    EXPECT_FLOAT_EQ(Lost(*target), 80.0f);
    EXPECT_EQ(hitInfos.count(), 0) << "a grenade reports no hit location";
}

struct StopCase {
    const char* name;
    bool fuseOnFire;
    int stopperLayer; // a wall, or the shield of something with health
};

class GrenadeStops : public BulletKindsTest, public ::testing::WithParamInterface<StopCase> {};

// With no bounce left (a fuse lit at launch), or at a shield, it stops where it struck and
// waits there for its fuse: it never flies on through.
TEST_P(GrenadeStops, AtTheWallOrShieldUntilItsFuse)
{
    const StopCase& c = GetParam();
    if (c.stopperLayer == testing_support::kShieldLayer)
        rig.AddTarget({0.0f, 0.0f, 3.0f}, 100.0f, 0, c.stopperLayer);
    else
        WallAt(3.0f);
    world.Step(kRigFrame);
    auto* grenade = static_cast<Grenade*>(rig.Launch(BulletKind::Grenade, {0.0f, kAim, 0.0f}, Vector3::forward(), 20.0f,
                                                     40.0f, 100.0f, [&c](Projectile& p) {
                                                         auto& g = static_cast<Grenade&>(p);
                                                         // Set in all three cases, so the grenade with an
                                                         // unlit fuse has no bounce left at the shield
                                                         // either.
                                                         g.maxReflectionCount = 0;
                                                         g.EnableFuseOnFire = c.fuseOnFire;
                                                         g.fuseTime = 1.0f;
                                                     }));

    // At speed 20 the obstacle is struck after about 0.15 seconds, well before the one-second fuse
    // can end, so the grenade is seen here at rest and still whole.
    rig.StepSeconds(0.5f);
    EXPECT_TRUE(grenade->hasHit);
    EXPECT_LT(grenade->transform().position().z, 3.0f);
    EXPECT_FLOAT_EQ(grenade->bulletVelocity.magnitude(), 0.0f);
    // By 1.5 seconds the fuse is over in either case: lit at launch it ends at 1.0, lit at the
    // stop at about 1.15.
    rig.StepSeconds(1.0f);
    EXPECT_FALSE(grenade->gameObject().activeSelf());
    EXPECT_EQ(rig.ActiveWorldEffects(testing_support::kBlastEffect), 1);
}

INSTANTIATE_TEST_SUITE_P(Stoppers, GrenadeStops,
                         ::testing::Values(StopCase{"LitFuseAtAWall", true, testing_support::kWallLayer},
                                           StopCase{"AtAShield", false, testing_support::kShieldLayer},
                                           StopCase{"LitFuseAtAShield", true, testing_support::kShieldLayer}),
                         [](const auto& info) { return std::string(info.param.name); });

// A life of half a second (range 5 at 10) and a two-second fuse lit at launch: it explodes in
// the air and never fades out as a miss.
TEST_F(BulletKindsTest, AGrenadesLifeStopsWhenItsFuseIsLit)
{
    auto* grenade = rig.Launch(BulletKind::Grenade, {0.0f, kAim, 0.0f}, Vector3::forward(), 10.0f, 40.0f, 5.0f,
                               [](Projectile& p) {
                                   static_cast<Grenade&>(p).EnableFuseOnFire = true;
                                   static_cast<Grenade&>(p).fuseTime = 2.0f;
                               });

    // The checks at 1.9 and 2.1 seconds bracket the fuse, and both lie far past the half-second
    // life. A grenade whose life still ran would already be gone at the first one.
    rig.StepSeconds(1.9f);
    EXPECT_TRUE(grenade->gameObject().activeSelf());
    rig.StepSeconds(0.2f);
    EXPECT_FALSE(grenade->gameObject().activeSelf());
    EXPECT_EQ(rig.ActiveWorldEffects(testing_support::kBlastEffect), 1);
    EXPECT_EQ(Misses(), 0);
}

TEST_F(BulletKindsTest, APelletRicochetsOnceAtTwoThirdsOfItsSpeedThenStopsAtTheNextSurface)
{
    WallAt(5.0f);
    WallAt(-5.0f);
    world.Step(kRigFrame);
    Projectile* pellet = rig.Launch(BulletKind::Pellet, {0.0f, kAim, 0.0f}, Vector3::forward(), 30.0f, 10.0f, 100.0f);

    ASSERT_TRUE(StepUntil([&] { return pellet->bulletVelocity.z < 0.0f; }));
    EXPECT_NEAR(pellet->bulletVelocity.magnitude(), 20.0f, 1e-3f);
    EXPECT_EQ(hitPositions.count(), 0) << "a ricochet reports nothing";
    ASSERT_TRUE(StepUntil([&] { return pellet->hasHit; }));

    // The single report comes from the stop at the second wall, whose near face is at -5 + 0.1 =
    // -4.9. Its flag is true because a surface was hit.
    ASSERT_EQ(hitPositions.count(), 1);
    EXPECT_TRUE(std::get<0>(hitPositions.raises[0]));
    EXPECT_NEAR(std::get<1>(hitPositions.raises[0]).z, -4.9f, 0.01f);
    EXPECT_EQ(hitInfos.count(), 0) << "a pellet never reports a hit without health";
}

struct PierceCase {
    const char* name;
    // The length of the row. 'shieldAt' is an index into it from 0, so 1 means the target at z =
    // 10, and 'damaged' counts the targets that lost any health.
    int targets;
    int shieldAt; // -1: no shield in the row
    int damaged;
};

class PiercingRow : public BulletKindsTest, public ::testing::WithParamInterface<PierceCase> {};

// Targets every 5 units along the lane; piercing power 3.
TEST_P(PiercingRow, PassesTwoAndStopsOnTheThirdOrAtAShield)
{
    const PierceCase& c = GetParam();
    std::vector<HealthObject*> row;
    for (int i = 0; i < c.targets; ++i)
        row.push_back(rig.AddTarget({0.0f, 0.0f, 5.0f * static_cast<float>(i + 1)}, 100.0f, 0,
                                    i == c.shieldAt ? testing_support::kShieldLayer : testing_support::kBodyLayer));
    world.Step(kRigFrame);
    Projectile* bullet = rig.Launch(BulletKind::Piercing, {0.0f, kAim, 0.0f}, Vector3::forward(), 100.0f, 25.0f, 100.0f);

    // Half a second at speed 100 covers 50 units, well past the last target at z = 20, yet it is
    // only half of the bullet's one-second life. A bullet that is inactive afterwards was stopped
    // by the row and did not run out of life.
    rig.StepSeconds(0.5f);

    int damaged = 0;
    for (const HealthObject* target : row)
        damaged += Lost(*target) > 0.0f ? 1 : 0;
    EXPECT_EQ(damaged, c.damaged);
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    EXPECT_EQ(hitInfos.count() + hitPositions.count(), 0) << "a piercing bullet reports no hits";
}

// With four bodies the third hit uses up the power and the fourth target stays whole. A shield
// stops the bullet without losing health itself and covers what stands behind it, so as the second
// of three it leaves one target damaged.
INSTANTIATE_TEST_SUITE_P(Rows, PiercingRow,
                         ::testing::Values(PierceCase{"FourTargets", 4, -1, 3}, PierceCase{"ShieldFirst", 2, 0, 0},
                                           PierceCase{"ShieldSecond", 3, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Down through a head and the body below it: one target struck once, for the head's damage.
TEST_F(BulletKindsTest, APiercingBulletStrikesEachTargetOnceThroughHeadAndBody)
{
    HealthObject* target = rig.AddTarget({0.0f, 0.0f, 0.0f});
    world.Step(kRigFrame);
    auto* bullet = static_cast<PiercingProjectile*>(
        rig.Launch(BulletKind::Piercing, {0.0f, 4.0f, 0.0f}, Vector3::down(), 100.0f, 25.0f, 100.0f));

    rig.StepSeconds(0.2f);

    // The head doubles the 25 to 50. Had the body been struck as well, the loss would be higher
    // and the pierce count 2.
    EXPECT_FLOAT_EQ(Lost(*target), 50.0f);
    EXPECT_EQ(bullet->pierceCount, 1);
}

// The same pooled bullet fired again pierces afresh, and a flight that struck is no miss.
TEST_F(BulletKindsTest, AReusedPiercingBulletPiercesAfreshAndAStrikingFlightIsNoMiss)
{
    // The bullets are handed out in turn: the first launch and the 15 in the loop use up all 16,
    // so the next launch gets the first bullet back.
    constexpr int kPooled = 16; // the launcher's bullets of a kind
    std::vector<HealthObject*> row;
    for (int i = 0; i < 6; ++i)
        row.push_back(rig.AddTarget({0.0f, 0.0f, 5.0f * static_cast<float>(i + 1)}));
    world.Step(kRigFrame);
    Projectile* first = rig.Launch(BulletKind::Piercing, {0.0f, kAim, 0.0f}, Vector3::forward(), 100.0f, 10.0f, 100.0f);
    rig.StepSeconds(0.5f);
    // Fired upwards from a height of 50, these strike nothing. Their life of 100 / 10 = 10 seconds
    // outlasts the test, so none of them ends as a miss and spoils the last check.
    for (int i = 1; i < kPooled; ++i)
        rig.Launch(BulletKind::Piercing, {0.0f, 50.0f, 0.0f}, Vector3::up(), 10.0f, 10.0f, 100.0f);

    // Starts beyond the targets at 5, 10 and 15, on which the first flight spent its power, and
    // has to strike those at 20, 25 and 30. A count kept from the first flight would stop it
    // short.
    Projectile* again = rig.Launch(BulletKind::Piercing, {0.0f, kAim, 17.0f}, Vector3::forward(), 100.0f, 10.0f, 100.0f);
    ASSERT_EQ(again, first);
    rig.StepSeconds(0.5f);

    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(Lost(*row[static_cast<size_t>(i)]), 10.0f) << "target " << i;

    // A piercing bullet that passes a target and flies on to the end of its life.
    HealthObject* lone = rig.AddTarget({20.0f, 0.0f, 5.0f});
    world.Step(kRigFrame);
    // A range of 20 at speed 100 gives a life of 0.2 seconds. One target takes one of the three
    // pierces, so this bullet ends by age, which without a strike would be reported as a miss. At
    // x = 20 it is clear of the row.
    rig.Launch(BulletKind::Piercing, {20.0f, kAim, 0.0f}, Vector3::forward(), 100.0f, 10.0f, 20.0f);
    rig.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Lost(*lone), 10.0f);
    EXPECT_EQ(Misses(), 0);
}

} // namespace
