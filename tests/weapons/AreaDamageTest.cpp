/*
 * Measures damage dealt over an area in two ways: a box swept forward from a fixed object, and
 * falling missiles that explode on the floor. The sweep tests place a target, add an area with a
 * chosen number of sweeps, reach and growth, step time and read the health lost. The air strike
 * fixture inherits that rig and adds the floor and a downward emitter. Hits on a player are read
 * from static events, through recorders set up before the area or strike exists so that no early
 * hit is missed.
 */
#include "support/Recorder.h"
#include "support/rig/GunRig.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/LogCapture.h"
#include "platform/render/ParticleEffect.h"
#include "weapons/AreaOfEffect.h"
#include "weapons/MissileAirStrike.h"
#include "world/HealthObject.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;
using slowfire::AreaOfEffect;
using slowfire::HealthObject;
using testing_support::EventRecorder;
using testing_support::kRigFrame;

namespace {

class AreaDamageTest : public ::testing::Test {
protected:
    // Static because it runs in the initialiser of rig, while the fixture is still under
    // construction.
    static testing_support::GunRig::Scene Range()
    {
        testing_support::GunRig::Scene scene;
        scene.range = true;
        return scene;
    }

    // An area at (0, 0.9, 0) sweeping a 1-unit box along +z, for two scaled seconds.
    AreaOfEffect* AddArea(int hitFrames, float range, float growth)
    {
        world.BeginBuild();
        GameObject* object = world.CreateGameObject("area");
        object->transform().SetPosition({0.0f, 0.9f, 0.0f});
        auto* area = object->AddComponent<AreaOfEffect>();
        auto* particle = object->AddComponent<engine::ParticleEffect>();
        // Sets how long the area lives: the first test steps 1.0 and then 1.1 seconds, just past
        // these two, and expects the area to be inactive.
        particle->duration = 2.0f;
        particle->playOnAwake = false;
        area->particle = particle;
        area->damage = 10.0f;
        area->range = range;
        area->rangeGrowthRate = growth;
        area->halfExtentsBox = {0.5f, 0.5f, 0.5f};
        area->hitLayer = engine::LayerMask::Everything();
        area->hitFrames = hitFrames;
        area->destructibleLayer = testing_support::kPropLayer;
        world.EndBuild();
        return area;
    }

    float Lost(const HealthObject& target) const { return target.maxHealth - target.currentHealth; }

    testing_support::GunAssets assets;
    engine::World world;
    engine::LogCapture log;
    testing_support::GunRig rig{world, assets, Range()};
};

TEST_F(AreaDamageTest, ThreeSweepsDamageAPlayerInReachThreeTimesEachSayingWhereTheAreaStood)
{
    // Three sweeps of 10 each take 30 of the 100 health; at z = 3 the player is well within the
    // range of 5.
    HealthObject* player = rig.AddTarget({0.0f, 0.0f, 3.0f}, 100.0f, 0, testing_support::kPlayerLayer);
    EventRecorder<Vector3> playerHits(AreaOfEffect::OnPlayerHit);
    AreaOfEffect* area = AddArea(3, 5.0f, 0.0f);

    rig.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Lost(*player), 30.0f);
    ASSERT_EQ(playerHits.count(), 3);
    for (const Vector3& origin : playerHits.Values())
        EXPECT_NEAR(Vector3::Distance(origin, {0.0f, 0.9f, 0.0f}), 0.0f, 1e-5f);
    rig.StepSeconds(1.1f);
    EXPECT_FALSE(area->gameObject().activeSelf()) << "gone when its particles' duration is over";
}

// Body, head and four limbs in the box: one target, hit once a sweep.
TEST_F(AreaDamageTest, ATargetOfManyCollidersIsHitOnceASweep)
{
    // The 4 asks for limbs, which makes six colliders with body and head. Two sweeps of 10 must
    // take 20; counting each collider would take 120.
    HealthObject* target = rig.AddTarget({0.0f, 0.0f, 2.0f}, 100.0f, 4);
    AddArea(2, 5.0f, 0.0f);

    rig.StepSeconds(0.5f);

    EXPECT_FLOAT_EQ(Lost(*target), 20.0f);
}

TEST_F(AreaDamageTest, StoppedTimeSweepsNothing)
{
    HealthObject* target = rig.AddTarget({0.0f, 0.0f, 2.0f});
    // Stopped before the area is added, so that no sweep can slip in while time still runs.
    world.time.timeScale = 0.0f;
    // The growth of 10 is there to show up in currentRange if the area ever grew by real time: a
    // second of it would turn 5 into 15.
    AreaOfEffect* area = AddArea(3, 5.0f, 10.0f);

    rig.StepSeconds(1.0f);

    EXPECT_FLOAT_EQ(Lost(*target), 0.0f);
    EXPECT_EQ(area->hitCounter, 0);
    EXPECT_FLOAT_EQ(area->currentRange, 5.0f);
}

class AreaFrameRate : public AreaDamageTest, public ::testing::WithParamInterface<float> {};

// From 1 unit, growing 30 a scaled second: 4 units after a tenth of a second at any frame rate.
TEST_P(AreaFrameRate, TheSweepGrowsByScaledTime)
{
    // The target's centre lies between the starting range of 1 and the 4 reached after a tenth of
    // a second, so the damage shows that the sweep itself uses the grown range.
    HealthObject* target = rig.AddTarget({0.0f, 0.0f, 3.6f});
    // A thousand sweeps are far more than the frames stepped here, so the area does not run out of
    // them while it grows.
    AreaOfEffect* area = AddArea(1000, 1.0f, 30.0f);
    // This extra frame also grows the range, which is why the expected value has a term for one
    // frame: 4 + 30 / 30 = 5 at 30 frames a second, 4 + 30 / 120 = 4.25 at 120.
    world.Step(GetParam());

    rig.StepSeconds(0.1f, GetParam());

    EXPECT_NEAR(area->currentRange, 4.0f + 30.0f * GetParam(), 1e-3f);
    EXPECT_GT(Lost(*target), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, AreaFrameRate, ::testing::Values(1.0f / 30.0f, 1.0f / 120.0f));

// Missiles fall from 10 units up onto the floor 2 units from a player.
class AirStrikeTest : public AreaDamageTest {
protected:
    slowfire::MissileAirStrike* AddStrike()
    {
        // One unit thick and centred at -0.5, so the floor's upper face is at y = 0, where the
        // impact is expected.
        rig.AddWall({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        world.BeginBuild();
        GameObject* object = world.CreateGameObject("strike");
        // A quarter turn about x points the emitter's forward axis straight down. At speed 30 the
        // 10 units take about a third of a second, well inside the missile's lifetime of 2.
        object->transform().SetPositionAndRotation({0.0f, 10.0f, 0.0f}, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        auto* missiles = object->AddComponent<engine::ParticleEffect>();
        missiles->loop = false;
        missiles->duration = 1.0f;
        missiles->burstCount = 1;
        missiles->emissionRate = 0.0f;
        missiles->startSpeed = 30.0f;
        missiles->startLifetime = 2.0f;
        missiles->coneAngle = 0.0f;
        missiles->collision = true;
        // The missiles collide with the wall layer only, so they go on to the floor; the player is
        // hurt through explosiveLayerMask, which holds both layers.
        missiles->collisionLayers = static_cast<int>(engine::LayerMask::Of(testing_support::kWallLayer).value);
        auto* strike = object->AddComponent<slowfire::MissileAirStrike>();
        strike->particleScript = missiles;
        strike->damage = 30.0f;
        strike->explosiveLayerMask = engine::LayerMask::Of(testing_support::kWallLayer).value |
                                     engine::LayerMask::Of(testing_support::kPlayerLayer).value;
        strike->blastEffect = testing_support::kBlastEffect;
        for (int i = 0; i < 2; ++i) {
            GameObject* speaker = world.CreateGameObject("speaker");
            strike->sources.push_back(speaker->AddComponent<engine::AudioSource>());
        }
        world.EndBuild();
        return strike;
    }
};

TEST_F(AirStrikeTest, AMissileExplodesWhereItStrikesAndThePlayerIsToldWhereTheStrikeCameFrom)
{
    HealthObject* player = rig.AddTarget({2.0f, 0.0f, 0.0f}, 100.0f, 0, testing_support::kPlayerLayer);
    EventRecorder<Vector3> playerHits(slowfire::MissileAirStrike::OnPlayerHit);
    slowfire::MissileAirStrike* strike = AddStrike();

    rig.StepSeconds(1.0f);

    EXPECT_FLOAT_EQ(Lost(*player), 30.0f);
    ASSERT_EQ(playerHits.count(), 1);
    // The position told is that of the strike object 10 units up, not the impact point on the
    // floor.
    EXPECT_NEAR(Vector3::Distance(playerHits.Values()[0], {0.0f, 10.0f, 0.0f}), 0.0f, 1e-4f);
    EXPECT_EQ(rig.ActiveWorldEffects(testing_support::kBlastEffect), 1);
    EXPECT_EQ(strike->sourceIndex, 1);
    EXPECT_NEAR(strike->sources[1]->transform().position().y, 0.0f, 0.05f) << "the sound plays at the impact";
}

} // namespace

namespace {

TEST_F(AirStrikeTest, AStrikeWithoutMissilesSaysSoAndAnAreaWithoutParticlesEndsAtOnce)
{
    world.BeginBuild();
    world.CreateGameObject("strike")->AddComponent<slowfire::MissileAirStrike>();
    auto* area = world.CreateGameObject("area")->AddComponent<AreaOfEffect>();
    // Three sweeps are still owed, yet without a particle to give it a duration the area must be
    // inactive after a single frame.
    area->hitFrames = 3;
    world.EndBuild();

    world.Step(kRigFrame);

    EXPECT_EQ(log.Count("no particleScript, no missiles strike"), 1);
    EXPECT_EQ(log.Count("no particle, the area ends at once"), 1);
    EXPECT_FALSE(area->gameObject().activeSelf());
}

} // namespace
