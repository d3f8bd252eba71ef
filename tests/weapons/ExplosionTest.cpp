/*
 * Checks how a blast shares out damage and force, first as bare falloff arithmetic, then as whole
 * blasts in a world with physics. The world tests place targets and walls through the gun rig,
 * step a frame, and then either launch an explosive bullet at a small post or fill in an Explosion
 * and call Apply directly. Results are read back as health lost. Distances count from the blast,
 * which for a bullet sits on the near face of the post and not at its centre.
 */
#include "support/Recorder.h"
#include "support/rig/GunRig.h"

#include "platform/core/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleEffect.h"
#include "weapons/Explosion.h"
#include "weapons/ExplosiveProjectile.h"
#include "weapons/Grenade.h"
#include "weapons/MissileAirStrike.h"
#include "world/HealthObject.h"

#include <gtest/gtest.h>

using engine::Vector3;
using slowfire::Explosion;
using slowfire::HealthObject;
using testing_support::BulletKind;
using testing_support::kRigFrame;

namespace {

// One distance with the result expected there. The damage is the final figure, while the force is
// a share that the test multiplies by its forceMultiplier of 10.
struct FalloffCase {
    const char* name;
    float maxSplashDamageRadius;
    float distance;
    float damage;
    float force; // times forceMultiplier
};

class BlastFalloff : public ::testing::TestWithParam<FalloffCase> {};

// Damage 40 within 5 of 25: full inside, a straight falloff outside, never a pull.
TEST_P(BlastFalloff, FullInsideTheInnerRadiusFallingOffBeyond)
{
    Explosion blast;
    blast.damage = 40.0f;
    blast.forceMultiplier = 10.0f;
    blast.explosionRadius = 5.0f;
    blast.maxSplashDamageRadius = GetParam().maxSplashDamageRadius;

    const Explosion::Falloff dealt = blast.At(GetParam().distance);

    EXPECT_FLOAT_EQ(dealt.damage, GetParam().damage);
    EXPECT_FLOAT_EQ(dealt.force, GetParam().force * 10.0f);
}

// Beyond the inner radius the share is 1 - distance / outer radius: at 10 it is 1 - 10/25 = 0.6,
// giving 24 damage and a force of 6. At 26 the share is negative, so damage is held at 1 and force
// at 0. An outer radius of zero must give zero for both.
INSTANTIATE_TEST_SUITE_P(Distances, BlastFalloff,
                         ::testing::Values(FalloffCase{"Inner", 25.0f, 3.0f, 40.0f, 1.0f},
                                           FalloffCase{"AtTen", 25.0f, 10.0f, 24.0f, 0.6f},
                                           FalloffCase{"AtTwelveAndAHalf", 25.0f, 12.5f, 20.0f, 0.5f},
                                           FalloffCase{"BeyondTheOuterRadius", 25.0f, 26.0f, 1.0f, 0.0f},
                                           FalloffCase{"NoOuterRadius", 0.0f, 10.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class ExplosionTest : public ::testing::Test {
protected:
    // The rig below is already built when this body runs. Tests that call Apply themselves get the
    // physics world through the same Ensure call.
    ExplosionTest() { engine::PhysicsWorld::Ensure(world); }

    // An explosive bullet fired along +z from 5 units off a small post at (0, 0.9, 0): it
    // explodes on the post's near face, 0.1 before its centre.
    void FireExplosiveAtThePost(float damage = 40.0f)
    {
        rig.AddWall({0.0f, 0.9f, 0.0f}, {0.2f, 0.2f, 0.2f});
        rig.Launch(BulletKind::Explosive, {0.0f, 0.9f, -5.0f}, Vector3::forward(), 100.0f, damage);
        // At speed 100 the 4.9 units to the post take about 0.05 seconds, so this covers both the
        // flight and the blast.
        rig.StepSeconds(0.2f);
    }

    // A target whose health object stands at 'centre' height 0.9, at 'offset' from the blast
    // on the post.
    HealthObject* TargetAt(const Vector3& offset, int limbs = 0, int layer = testing_support::kBodyLayer)
    {
        // The -0.1 moves the origin from the post's centre to the face where the bullet explodes,
        // so the length of 'offset' is the distance the falloff works with.
        return rig.AddTarget(Vector3(0.0f, 0.0f, -0.1f) + offset, 100.0f, limbs, layer);
    }

    float Lost(const HealthObject& target) const { return target.maxHealth - target.currentHealth; }

    // The order matters: members are built from the top down, and the rig is made from the world
    // and the assets, so both must stand above it. They are also destroyed after it.
    testing_support::GunAssets assets;
    engine::World world;
    engine::LogCapture log;
    testing_support::GunRig rig{world, assets, [] {
                                    testing_support::GunRig::Scene scene;
                                    scene.range = true;
                                    return scene;
                                }()};
};

TEST_F(ExplosionTest, AnExplosiveBulletDealsTheFalloffToEachTargetItSeesAndNothingBehindAWall)
{
    HealthObject* near = TargetAt({3.0f, 0.0f, 0.0f});
    HealthObject* atTen = TargetAt({-10.0f, 0.0f, 0.0f});
    // This target stands behind the muzzle, at z = -12.6 against a launch at z = -5, so the bullet
    // flies away from it and the blast alone can hurt it.
    HealthObject* atTwelve = TargetAt({0.0f, 0.0f, -12.5f});
    HealthObject* hidden = TargetAt({6.0f, 0.0f, 0.0f});
    // The wall fills x from 4.35 to 4.65, between the target at 3 and the one at 6. Without it the
    // hidden target would lose 40 * (1 - 6/25) = 30.4.
    rig.AddWall({4.5f, 1.0f, -0.1f}, {0.3f, 3.0f, 3.0f});
    world.Step(kRigFrame);

    FireExplosiveAtThePost();

    EXPECT_FLOAT_EQ(Lost(*near), 40.0f);
    EXPECT_FLOAT_EQ(Lost(*atTen), 24.0f);
    EXPECT_FLOAT_EQ(Lost(*atTwelve), 20.0f);
    EXPECT_FLOAT_EQ(Lost(*hidden), 0.0f);
    EXPECT_EQ(rig.ActiveWorldEffects(testing_support::kBlastEffect), 1);
    EXPECT_TRUE(world.FindObjectsOfType<slowfire::ExplosiveProjectile>().empty()) << "gone at once";
}

// Its health object 25.35 from the blast, one limb reaching inside 25: a negative falloff.
TEST_F(ExplosionTest, ATargetJustBeyondTheOuterRadiusWithALimbInsideTakesOne)
{
    // The share is 1 - 25.35/25 = -0.014, or about -0.56 damage, which the minimum raises to 1.
    // The distance runs to the health object, not to the limb that brings the target into reach.
    HealthObject* target = TargetAt({-25.35f, 0.0f, 0.0f}, 2);
    world.Step(kRigFrame);

    FireExplosiveAtThePost();

    EXPECT_FLOAT_EQ(Lost(*target), 1.0f);
}

TEST_F(ExplosionTest, TheBlastDamagesThePlayerAndSaysWhereTheBulletCameFrom)
{
    HealthObject* player = TargetAt({2.0f, 0.0f, 0.0f}, 0, testing_support::kPlayerLayer);
    world.Step(kRigFrame);
    testing_support::EventRecorder<Vector3> playerHits(slowfire::ExplosiveProjectile::OnPlayerHit);

    FireExplosiveAtThePost();

    EXPECT_FLOAT_EQ(Lost(*player), 40.0f);
    ASSERT_EQ(playerHits.count(), 1);
    // The event carries the launch point at z = -5, not the point of the blast at z = -0.1.
    EXPECT_NEAR(Vector3::Distance(playerHits.Values()[0], {0.0f, 0.9f, -5.0f}), 0.0f, 1e-4f);
}

// A level wall (a mesh, hit from both sides) and a blast a hair behind its face, as a computed
// hit point can be: the rays leave from just off the face, so the face hides nothing.
TEST_F(ExplosionTest, TheSurfaceABlastSitsOnHidesNothing)
{
    world.BeginBuild();
    engine::GameObject* wall = world.CreateGameObject("wall");
    wall->SetLayer(testing_support::kWallLayer);
    wall->AddComponent<engine::MeshCollider>()->SetMesh({{-5, 0, 0}, {5, 0, 0}, {5, 5, 0}, {-5, 5, 0}}, {0, 1, 2, 0, 2, 3});
    world.EndBuild();
    HealthObject* target = rig.AddTarget({3.0f, 0.0f, -2.0f});
    world.Step(kRigFrame);
    Explosion blast;
    // The target is at z = -2, across the wall's plane at z = 0, so a ray from exactly this point
    // would cross the wall. The normal below points to -z and gives the side on which the rays
    // must start.
    blast.centre = {0.0f, 0.9f, 0.0001f};
    blast.surfaceNormal = Vector3::back();
    blast.damage = 30.0f;
    blast.reachMask = engine::LayerMask::Everything();
    blast.explosiveLayerMask = engine::LayerMask::Of(testing_support::kWallLayer);

    blast.Apply(engine::PhysicsWorld::Ensure(world));

    EXPECT_FLOAT_EQ(Lost(*target), 30.0f);
}

struct SourceCase {
    const char* name;
    Explosion::Source source;
};

class OncePerTarget : public ExplosionTest, public ::testing::WithParamInterface<SourceCase> {};

// Body, head and four limbs in reach: one target, one blast's damage.
TEST_P(OncePerTarget, ATargetOfSixCollidersTakesOneBlastOnce)
{
    HealthObject* target = rig.AddTarget({2.0f, 0.0f, 0.0f}, 100.0f, 4);
    // A floor with its top at y = 0: a collider in reach that has no health and must not add to
    // the count of damaged targets.
    rig.AddWall({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    world.Step(kRigFrame);
    Explosion blast;
    blast.source = GetParam().source;
    blast.centre = {0.0f, 0.9f, 0.0f};
    blast.damage = 30.0f;
    blast.reachMask = engine::LayerMask::Everything();
    blast.explosiveLayerMask = engine::LayerMask::Of(testing_support::kWallLayer).value |
                               engine::LayerMask::Of(testing_support::kBodyLayer).value;

    const int damaged = blast.Apply(engine::PhysicsWorld::Ensure(world));

    // Apply counts targets, not colliders. Damage dealt per collider would come to 6 * 30 = 180,
    // more than the target's whole 100 health.
    EXPECT_EQ(damaged, 1);
    EXPECT_FLOAT_EQ(Lost(*target), 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Sources, OncePerTarget,
                         ::testing::Values(SourceCase{"ExplosiveBullet", Explosion::Source::Bullet},
                                           SourceCase{"Grenade", Explosion::Source::Grenade},
                                           SourceCase{"AirStrike", Explosion::Source::AirStrike}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
