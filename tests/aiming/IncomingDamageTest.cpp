/*
 * Raises the static events that report a hit on the player, each with the world position the hit
 * came from, and checks the arrows that appear on the HUD. Build wires the indicator and its arrow
 * pool to the camera; a test then raises hits, steps a frame so that the arrows take up their
 * rotation, and reads them through Shown. Rotation is relative to the camera's view and counts
 * anticlockwise: 90 is left, -90 is right and 180 is behind. No test calls the indicator itself,
 * since it listens to the events.
 */
#include "AimingScene.h"

#include "GameTypes.h"
#include "aiming/IncomingDamageArrow.h"
#include "aiming/IncomingDamageIndicator.h"
#include "core/ObjectPooler.h"
#include "platform/data/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "signals/BossMeleeAttacksSignals.h"
#include "signals/EnemyProjectileSignals.h"
#include "weapons/AreaOfEffect.h"
#include "weapons/ExplosiveProjectile.h"
#include "weapons/MissileAirStrike.h"
#include "support/ContentFixture.h"

#include <string>
#include <vector>

namespace aiming_tests {
namespace {

using engine::GameObject;
using engine::Vector3;

// The content, made before the scene's world and gone after it; the game's types are in the
// engine's registry too, as the game has them, for the arrow's clip event.
struct ContentFirst {
    ContentFirst() { slowfire::RegisterGameTypes(engine::TypeRegistry::Global()); }
    testsupport::ContentFixture content;
};

// The camera at the origin looking along +z carries the indicator with its pool of the
// content's damage arrows; the arrows show on a HUD canvas of 1920 x 1080.
class IncomingDamageTest : protected ContentFirst, public AimingScene {
protected:
    // Each test calls this before it raises a hit. The indicator gets its pool and parent before
    // EndBuild, and one frame runs so that the scene has started.
    void Build(int arrows = 4)
    {
        ASSERT_TRUE(content.Load(testsupport::GameContentFolder())) << content.lastError();
        const engine::Template* arrow = content.library.FindTemplate("DamageArrow");
        ASSERT_NE(arrow, nullptr);
        world.BeginBuild();
        hud = world.CreateGameObject("HUD");
        hud->AddComponent<engine::RectTransform>();
        hud->AddComponent<engine::Canvas>()->referenceResolution = {1920.0f, 1080.0f};
        pool = camera->gameObject().AddComponent<slowfire::ObjectPooler>();
        // The pool keeps to this many arrows: built with two, five hits still show only two.
        pool->itemsToPool.push_back({arrow, arrows, false});
        indicator = camera->gameObject().AddComponent<slowfire::IncomingDamageIndicator>();
        indicator->arrows = pool;
        indicator->parent = hud;
        world.EndBuild();
        world.Step(kFrame);
    }

    // Lists the active arrows in the order of the HUD's children. Arrows waiting in the pool are
    // inactive and are left out.
    std::vector<slowfire::IncomingDamageArrow*> Shown() const
    {
        std::vector<slowfire::IncomingDamageArrow*> shown;
        for (engine::Transform* child : hud->transform().children())
            if (auto* arrow = child->gameObject().GetComponent<slowfire::IncomingDamageArrow>();
                arrow && child->gameObject().activeInHierarchy())
                shown.push_back(arrow);
        return shown;
    }

    // Where the arrow's pointer shows, from the screen centre, in pixels.
    static engine::Vector2 PointerFromCentre(const slowfire::IncomingDamageArrow& arrow)
    {
        const auto* pointer = arrow.transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
        // The canvas is 1920 x 1080, so its centre is (960, 540). A negative y is below the
        // centre.
        return pointer->screenPosition() - engine::Vector2{960.0f, 540.0f};
    }

    GameObject* hud = nullptr;
    slowfire::ObjectPooler* pool = nullptr;
    slowfire::IncomingDamageIndicator* indicator = nullptr;
};

TEST_F(IncomingDamageTest, AHitFromBehindShowsAnArrowPointingDownTheScreen)
{
    Build();
    slowfire::EnemyProjectileSignals::OnPlayerHit.Raise({0.0f, 0.0f, -8.0f});
    world.Step(kFrame);
    ASSERT_EQ(Shown().size(), 1u);
    // DeltaAngle compares round the circle, so a half turn passes whether it is stored as 180 or
    // as -180.
    EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(Shown()[0]->currentTransform->rotation, 180.0f)), 0.0f, 0.05f);
    const engine::Vector2 pointer = PointerFromCentre(*Shown()[0]);
    EXPECT_LT(pointer.y, -100.0f); // below the centre
    EXPECT_NEAR(pointer.x, 0.0f, 1.0f);
}

using PlayerHit = engine::Event<Vector3>*;

// The parameter is a pointer to the event itself, so one test body serves every source of damage
// that has the same Vector3 signature.
class EveryPlayerHitTest : public IncomingDamageTest, public testing::WithParamInterface<PlayerHit> {};

TEST_P(EveryPlayerHitTest, EachKindOfHitOnThePlayerShowsWhereItCameFrom)
{
    Build();
    GetParam()->Raise({8.0f, 0.0f, 0.0f}); // to the right
    world.Step(kFrame);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NEAR(Shown()[0]->currentTransform->rotation, -90.0f, 0.05f);
    EXPECT_GT(PointerFromCentre(*Shown()[0]).x, 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Hits, EveryPlayerHitTest,
                         testing::Values(&slowfire::EnemyProjectileSignals::OnPlayerHit,
                                         &slowfire::ExplosiveProjectile::OnPlayerHit,
                                         &slowfire::AreaOfEffect::OnPlayerHit,
                                         &slowfire::MissileAirStrike::OnPlayerHit,
                                         &slowfire::BossMeleeAttacksSignals::OnPlayerHit));

TEST_F(IncomingDamageTest, TwoHitsShowTwoArrowsThatEachFollowTheirOwnOriginAsTheViewTurns)
{
    Build();
    slowfire::EnemyProjectileSignals::OnPlayerHit.Raise({-8.0f, 0.0f, 0.0f}); // left
    slowfire::EnemyProjectileSignals::OnPlayerHit.Raise({0.0f, 0.0f, 8.0f});  // ahead
    world.Step(kFrame);
    ASSERT_EQ(Shown().size(), 2u);
    // The left hit at -x is now behind the camera, giving 180, and the hit at +z is now on its
    // left, giving 90. The arrows must keep the world position of their hit and work out the angle
    // again each frame, not keep the first angle.
    camera->transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f)); // now facing +x
    world.Step(kFrame);
    const std::vector<slowfire::IncomingDamageArrow*> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(shown[0]->currentTransform->rotation, 180.0f)), 0.0f, 0.05f);
    EXPECT_NEAR(shown[1]->currentTransform->rotation, 90.0f, 0.05f); // ahead is now to the left
}

TEST_F(IncomingDamageTest, AnArrowGoesBackToThePoolAfterItsLifeAndPointsNowhereThere)
{
    Build();
    slowfire::EnemyProjectileSignals::OnPlayerHit.Raise({8.0f, 0.0f, 0.0f});
    world.Step(kFrame);
    ASSERT_EQ(Shown().size(), 1u);
    slowfire::IncomingDamageArrow* arrow = Shown()[0];
    // At this scale 1.6 s of frames is only 0.08 s of game time, so an arrow that counted scaled
    // time would still be showing.
    world.time.timeScale = 0.05f; // its life is real seconds
    StepSeconds(1.6f);
    EXPECT_TRUE(Shown().empty());
    // The pointer is still good here because a pooled arrow is switched off, not destroyed. Its
    // origin must be cleared so that no old hit is left in it.
    EXPECT_EQ(arrow->hitOrigin, Vector3::zero());

    slowfire::EnemyProjectileSignals::OnPlayerHit.Raise({-8.0f, 0.0f, 0.0f}); // the same arrow again
    world.Step(kFrame);
    ASSERT_EQ(Shown().size(), 1u);
    // The first hit gave -90, so 90 shows that the new origin has replaced the old one.
    EXPECT_NEAR(Shown()[0]->currentTransform->rotation, 90.0f, 0.05f);
}

TEST_F(IncomingDamageTest, WithEveryArrowInUseAHitShowsNothingAndIsLoggedOnce)
{
    Build(2);
    // Two hits take the two arrows and the other three find none free. Those three failures must
    // give a single warning, or steady fire would flood the log.
    for (int hit = 0; hit < 5; ++hit)
        slowfire::EnemyProjectileSignals::OnPlayerHit.Raise({8.0f, 0.0f, static_cast<float>(hit)});
    world.Step(kFrame);
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no free arrow in the pool"));
}

} // namespace
} // namespace aiming_tests
