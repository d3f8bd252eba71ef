/*
 * Fires one enemy bullet again and again along a known line and checks what it hits, what it
 * passes and what it reports. The fixture makes the bullet once, switched off, and each shot
 * places it, sets its speed and damage and switches it on, much as a pool would reuse it. Targets
 * are boxes with health on the line of fire, and damage is read as the health they have lost.
 * Targets get one frame to settle before the shot.
 */
#include "EnemyLevel.h"

#include "core/GameController.h"
#include "enemies/EnemyProjectile.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "support/Recorder.h"
#include "world/GlassPane.h"
#include "world/HealthObject.h"

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Vector3;
using slowfire::EnemyProjectile;
using slowfire::HealthObject;

// The content's enemy bullet fired along +z from the origin at 1 m height, over the floor.
class EnemyProjectileTest : public EnemyLevel {
protected:
    EnemyProjectileTest()
    {
        world.BeginBuild();
        bullet = world.Instantiate(*content.library.FindTemplate("EnemyBullet"));
        // Switched off before the build ends, so the bullet does not start flying before a test
        // fires it.
        bullet->SetActive(false);
        world.EndBuild();
        round = bullet->GetComponent<EnemyProjectile>();
        // Without gravity the bullet keeps its height of 1 m, and hits depend on z alone.
        round->gravityModifier = 0.0f;
    }

    // Something with health: a box 'depth' thick across the line of fire at 'z'.
    HealthObject* AddBody(const std::string& name, float z, int layer = kGroundLayer, float depth = 0.2f)
    {
        world.BeginBuild();
        GameObject* body = world.CreateGameObject(name);
        body->SetLayer(layer);
        body->transform().SetPosition({0, 1, z});
        auto* box = body->AddComponent<engine::BoxCollider>();
        // Depth is centered on z: a body at 4.4 with the default 0.2 fills 4.3 to 4.5.
        box->size = {1.0f, 1.0f, depth};
        auto* health = body->AddComponent<HealthObject>();
        world.EndBuild();
        return health;
    }

    // Going off and on again starts a new flight even if the last one ended in a hit. Position,
    // speed and damage are set while the bullet is off, so they are there when it wakes and notes
    // where it was fired from.
    void Fire(const Vector3& from, float speed)
    {
        bullet->SetActive(false);
        bullet->transform().SetPositionAndRotation(from, engine::Quaternion::identity());
        round->speed = speed;
        round->damage = 10.0f;
        bullet->SetActive(true);
    }

    static float Lost(const HealthObject& body) { return body.maxHealth - body.currentHealth; }

    GameObject* bullet = nullptr;
    EnemyProjectile* round = nullptr;
};

// At 120 m/s a frame's flight (2 m) crosses both bodies: the first one ends it.
TEST_F(EnemyProjectileTest, ABulletThroughTwoBodiesInOneFrameDamagesOnlyTheFirst)
{
    HealthObject* front = AddBody("Front", 4.4f);
    HealthObject* back = AddBody("Back", 4.9f);
    world.Step(kFrame);
    // From 3.5 the first frame reaches 5.5, past both boxes at 4.3 to 4.5 and 4.8 to 5.0. Only the
    // order along the path can tell which one is hit.
    Fire({0, 1, 3.5f}, 120.0f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(Lost(*front), 10.0f);
    EXPECT_FLOAT_EQ(Lost(*back), 0.0f);
    EXPECT_TRUE(round->hasHit);
    EXPECT_EQ(round->hitParticleIndex, slowfire::WorldItem::Blood) << "a body bleeds; 3 is the bullet-stop effect";
}

TEST_F(EnemyProjectileTest, AGlassPaneOnTheWayBreaksAndTheBulletFliesOnToTheBodyBehind)
{
    world.BeginBuild();
    GameObject* pane = world.Instantiate(*content.library.FindTemplate("RangeGlassPane"), {0, 1, 3}, engine::Quaternion::identity());
    world.EndBuild();
    HealthObject* behind = AddBody("Behind", 6.0f);
    world.Step(kFrame);
    Fire({0, 1, 0}, 40.0f);
    // At 40 m/s half a second covers 20 m, ample for the pane at 3 m and the body at 6 m.
    Run(0.5f);
    EXPECT_TRUE(pane->GetComponent<slowfire::GlassPane>()->isShattered());
    EXPECT_FLOAT_EQ(Lost(*behind), 10.0f);
}

TEST_F(EnemyProjectileTest, AtFrameTimeZeroTheBulletCastsNothingAndStaysPut)
{
    // The box fills z from 0 to 0.2, so its face lies right where the bullet starts and even a
    // very short cast could find it.
    HealthObject* touching = AddBody("Touching", 0.1f, kGroundLayer, 0.2f);
    world.Step(kFrame);
    // Time stops only after the setup frame, so the body is ready and the bullet's whole life has
    // a frame time of zero.
    world.time.timeScale = 0.0f;
    Fire({0, 1, 0.0f}, 40.0f);
    for (int frame = 0; frame < 30; ++frame)
        world.Step(kFrame);
    EXPECT_FLOAT_EQ(Lost(*touching), 0.0f);
    EXPECT_FALSE(round->hasHit);
    EXPECT_EQ(bullet->transform().position(), Vector3(0, 1, 0));
}

TEST_F(EnemyProjectileTest, AHitOnThePlayerIsReportedFromWhereTheBulletWasFiredEvenWhenThePooledBulletIsReused)
{
    HealthObject* playerBody = AddBody("Player", 8.0f, kPlayerLayer);
    HealthObject* dummy = AddBody("Dummy", 8.0f, kGroundLayer);
    // Moved to a lane of its own at x = 5, so that each shot meets one body and the two don't
    // overlap.
    dummy->transform().SetPosition({5, 1, 8});
    world.Step(kFrame);
    testing_support::EventRecorder<Vector3> playerHits(EnemyProjectile::OnPlayerHit);
    Fire({5, 1, 0}, 40.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(Lost(*dummy), 10.0f);
    EXPECT_EQ(playerHits.count(), 0) << "only the player's hits are reported";
    // This shot starts at another x and z than the first. An origin kept from the earlier flight
    // would be reported as (5, 1, 0).
    Fire({0, 1, 2}, 40.0f);
    EXPECT_EQ(round->originPos, Vector3(0, 1, 2));
    Run(0.5f);
    EXPECT_FLOAT_EQ(Lost(*playerBody), 10.0f);
    EXPECT_EQ(playerHits.Values<0>(), std::vector<Vector3>{Vector3(0, 1, 2)});
}

TEST_F(EnemyProjectileTest, AStoppedBulletHangsInSlowMotionAndFallsSlowlyOutsideIt)
{
    struct Case {
        bool slowMode;
        float fall; // metres in one second
    };
    for (const Case& c : {Case{true, 0.0f}, Case{false, 5.0f}}) {
        Fire({0, 10, 0}, 40.0f);
        // The fixture turned gravity off, so it is turned back on here. These fields are set after
        // Fire so that nothing done on waking can overwrite them.
        round->gravityModifier = 1.0f;
        round->isStopped = true;
        round->InSlowMode = c.slowMode;
        Run(1.0f);
        // Starting at 10 m leaves room for the 5 m fall without touching the floor.
        EXPECT_NEAR(10.0f - bullet->transform().position().y, c.fall, 0.1f) << c.slowMode;
        // The speed is still 40, so a bullet that was not held would be far down the line by now.
        EXPECT_NEAR(bullet->transform().position().z, 0.0f, 1e-4f);
    }
}

} // namespace
} // namespace enemytest
