/*
 * Checks the particle effect and the trail by stepping a world in frames of a sixtieth of a
 * second. Both fixtures set the component's fields between BeginBuild and EndBuild, so that it
 * starts with them. The tests then step time and compare counts, positions and playing flags.
 * Collision tests attach a counter to the effect's event and use either a bound query or the
 * colliders of the physics world.
 */
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Trail.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// At an emission rate of 60 per second this makes one new particle per frame.
constexpr float kFrame = 1.0f / 60.0f;

class ParticleEffectTest : public testing::Test {
protected:
    ParticleEffectTest()
    {
        world.BeginBuild(); // fields are set before the effect wakes and plays
        GameObject* object = world.CreateGameObject("Sparks");
        effect = object->AddComponent<ParticleEffect>();
        effect->duration = 1.0f;
        effect->loop = false;
        effect->startLifetime = 0.5f;
        effect->emissionRate = 60.0f;
        effect->burstCount = 10;
        effect->maxParticles = 100;
        world.EndBuild();
    }

    World world;
    ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, EmitsItsBurstThenAtItsRateForItsDuration)
{
    world.Step(kFrame);
    EXPECT_EQ(effect->particleCount(), 11); // the burst and one frame's worth
    world.StepFrames(40, kFrame);           // the burst has lived its half second
    EXPECT_NEAR(effect->particleCount(), 30, 1); // half a second's worth at 60 per second
    // 66 frames are 1.1 s, so emission has ended, but particles born near the end live until about
    // 1.5 s. The next 30 frames reach 1.6 s, when none are left.
    world.StepFrames(25, kFrame);                // past the one-second duration
    EXPECT_FALSE(effect->isEmitting());
    EXPECT_TRUE(effect->isPlaying()); // the last particles still live
    world.StepFrames(30, kFrame);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(effect->particleCount(), 0);
}

TEST_F(ParticleEffectTest, ALoopingEffectRunsOnAndStopsWhenAsked)
{
    effect->loop = true;
    world.StepFrames(150, kFrame);
    EXPECT_TRUE(effect->isEmitting());
    // 150 frames are 2.5 s; the time wraps at the duration of 1 s, leaving 0.5.
    EXPECT_NEAR(effect->time(), 0.5f, 0.02f); // half way through its third cycle
    effect->Stop();
    // Stop ends the emission but lets living particles finish, so the effect still plays.
    // StopAndClear removes them too, which ends it at once.
    EXPECT_TRUE(effect->isPlaying());
    effect->StopAndClear();
    EXPECT_FALSE(effect->isPlaying());
    effect->Play();
    world.Step(kFrame);
    EXPECT_EQ(effect->particleCount(), 11); // a fresh cycle with its burst
}

TEST_F(ParticleEffectTest, ThePoolNeverGrows)
{
    effect->Emit(500);
    // Emit fills the pool up to maxParticles and drops the rest of the request.
    EXPECT_EQ(effect->particleCount(), 100);
    effect->Clear();
    EXPECT_EQ(effect->particleCount(), 0);
    effect->maxParticles = 20; // a new size takes effect at the next step
    world.Step(kFrame);
    effect->Emit(500);
    EXPECT_EQ(effect->particleCount(), 20);
}

TEST_F(ParticleEffectTest, ParticlesFlyAlongTheObjectsForward)
{
    effect->coneAngle = 0.0f;
    effect->startSpeed = 6.0f;
    // Yaw 90 turns forward to +x. With a cone angle of 0 there is no spread, so z stays at 0 and
    // the whole speed of 6 is in x.
    effect->gameObject().transform().SetEulerAngles({0, 90, 0});
    world.StepFrames(10, kFrame);
    const Particle& first = effect->particles()[0];
    EXPECT_NEAR(first.position.z, 0.0f, 1e-4f);
    EXPECT_GT(first.position.x, 0.0f);
    EXPECT_NEAR(first.velocity.x, 6.0f, 1e-4f);
}

TEST_F(ParticleEffectTest, NothingMovesAtTimeScaleZeroUnlessItRunsOnRealTime)
{
    world.time.timeScale = 0.0f;
    world.StepFrames(30, kFrame);
    EXPECT_EQ(effect->particleCount(), 0);
    effect->useUnscaledTime = true;
    world.Step(kFrame);
    // One frame gives just the burst and a single particle, so the 30 frozen frames have not piled
    // up any emission.
    EXPECT_EQ(effect->particleCount(), 11);
}

// Stands in for a floor at y = -0.5. A move hits when it ends at or below that height, and the hit
// point takes x and z from its start, which suits particles that fall straight down.
struct Floor {
    static bool Below(const Vector3& from, const Vector3& to, ParticleCollisionEvent& hit)
    {
        if (to.y > -0.5f)
            return false;
        hit.intersection = {from.x, -0.5f, from.z};
        hit.normal = Vector3::up();
        return true;
    }
};

// A component that counts the events and keeps the last normal, so that a test can read both after
// stepping.
class CollisionCounter : public Component {
public:
    void OnHit(ParticleEffect&, const ParticleCollisionEvent& hit)
    {
        ++hits;
        lastNormal = hit.normal;
    }
    int hits = 0;
    Vector3 lastNormal;
};

TEST_F(ParticleEffectTest, ACollisionQueryStopsParticlesAndRaisesTheEvent)
{
    effect->collision = true;
    // A bound query takes the place of the physics world, so this test needs no collider.
    effect->collisionQuery = ParticleEffect::CollisionQuery::Bind(&Floor::Below);
    effect->gameObject().transform().SetEulerAngles({90, 0, 0}); // pointing down
    effect->coneAngle = 0.0f;
    auto* counter = effect->gameObject().AddComponent<CollisionCounter>();
    effect->OnParticleCollision.Add(counter, &CollisionCounter::OnHit);
    world.StepFrames(10, kFrame); // 5 m/s down: the burst reaches the floor in 0.1 s
    // The burst alone is 10 particles; those emitted later may have struck too, so the count is a
    // lower bound.
    EXPECT_GE(counter->hits, 10);
    EXPECT_EQ(counter->lastNormal, Vector3::up());
    for (const Particle& p : effect->particles())
        EXPECT_GT(p.position.y, -0.5f);
}

TEST_F(ParticleEffectTest, WithoutAQueryParticlesStrikeCollidersOfThePhysicsWorld)
{
    GameObject* floor = world.CreateGameObject("Floor");
    floor->transform().SetPosition({0, -1.5f, 0}); // top face at y = -1
    auto* ground = floor->AddComponent<BoxCollider>();
    ground->size = {20, 1, 20};
    ground->ApplyShapeChange();
    effect->collision = true;
    effect->coneAngle = 0.0f;
    effect->gameObject().transform().SetEulerAngles({90, 0, 0}); // pointing down at 5 m/s
    auto* counter = effect->gameObject().AddComponent<CollisionCounter>();
    effect->OnParticleCollision.Add(counter, &CollisionCounter::OnHit);
    // 15 frames are 0.25 s, enough for 1.25 units at 5 m/s, and the floor is 1 unit below.
    world.StepFrames(15, kFrame); // the burst has reached the floor by 0.2 s
    EXPECT_GE(counter->hits, 10);
    EXPECT_NEAR(counter->lastNormal.y, 1.0f, 1e-3f);
    for (const Particle& p : effect->particles())
        EXPECT_GT(p.position.y, -1.0f);
}

class TrailTest : public testing::Test {
protected:
    TrailTest()
    {
        world.BeginBuild();
        mover = world.CreateGameObject("Bullet");
        trail = mover->AddComponent<Trail>();
        trail->time = 0.25f;
        trail->minVertexDistance = 0.5f;
        trail->maxPoints = 4;
        world.EndBuild();
    }
    // The position is set before the step because the trail looks at it while the world steps.
    void MoveAndStep(float x)
    {
        mover->transform().SetPosition({x, 0, 0});
        world.Step(kFrame);
    }

    World world;
    GameObject* mover = nullptr;
    Trail* trail = nullptr;
};

TEST_F(TrailTest, LaysAPointEachTimeTheObjectHasMovedFarEnough)
{
    MoveAndStep(0.0f);
    MoveAndStep(0.2f); // too close to the last point
    // The distance is taken from the last point laid, at 0, and not from the last position: 0.6 is
    // far enough, while 0.4 from 0.2 would not be.
    MoveAndStep(0.6f);
    ASSERT_EQ(trail->pointCount(), 2);
    EXPECT_EQ(trail->GetPoint(0).position, Vector3(0, 0, 0));
    EXPECT_EQ(trail->GetPoint(1).position, Vector3(0.6f, 0, 0));
}

TEST_F(TrailTest, TheRingOverwritesItsOldestPointAndPointsAgeAway)
{
    for (int i = 0; i < 6; ++i)
        MoveAndStep(static_cast<float>(i));
    ASSERT_EQ(trail->pointCount(), 4);
    // Positions 0 to 5 went into 4 slots, so 0 and 1 were overwritten and index 0 is the oldest
    // one left. The six frames take only 0.1 s, so none of them has expired by age.
    EXPECT_EQ(trail->GetPoint(0).position.x, 2.0f);
    EXPECT_EQ(trail->GetPoint(3).position.x, 5.0f);
    // With emission off no new point can replace the old ones, and 16 frames are 0.267 s, just
    // past the lifetime.
    trail->emitting = false;
    world.StepFrames(16, kFrame); // the newest point is past a quarter second: all gone
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(TrailTest, ClearEmptiesItAtOnce)
{
    MoveAndStep(0.0f);
    MoveAndStep(1.0f);
    trail->Clear();
    // Read without a step in between, so the points must be gone as soon as Clear returns.
    EXPECT_EQ(trail->pointCount(), 0);
}

} // namespace
