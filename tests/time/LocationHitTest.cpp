/*
 * Fires bullets at heads, bodies, a wall and thin air and checks what two listeners make of them.
 * LocationHitManager matches the hits on one target against the gun's pattern, where 0 is a head
 * and 1 a body, gathers the matches in currentCombo and raises OnSuccess when the pattern is
 * complete. MissMarkerManager puts a pooled marker on the screen where a bullet ended. The first
 * fixture launches the bullets and records the hit manager's events; the second builds a camera
 * and a HUD on top of it.
 */
#include "support/Recorder.h"
#include "support/rig/GunRig.h"

#include "core/ObjectPooler.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "signals/ProjectileSignals.h"
#include "time/LocationHitManager.h"
#include "time/MissMarkerManager.h"
#include "weapons/WeaponManager.h"
#include "world/HealthObject.h"
#include "world/PooledEffect.h"

#include <gtest/gtest.h>

#include <vector>

using engine::GameObject;
using engine::Vector3;
using slowfire::HealthObject;
using slowfire::LocationHitManager;
using testing_support::BulletKind;
using testing_support::EventRecorder;
using testing_support::GunRig;
using testing_support::kRigFrame;

namespace {

constexpr float kHead = 1.75f; // heights of a target's head and body
constexpr float kBody = 0.9f;

class LocationHitTest : public ::testing::Test {
protected:
    static GunRig::Scene Scene()
    {
        GunRig::Scene scene = GunRig::TimeScene();
        scene.range = true;
        scene.combos = true;
        return scene;
    }

    // A bullet at the target standing at 'x', 5 units down the lane, at 'height'; then
    // 'seconds' of real time.
    void ShootAt(float x, float height, float seconds = 0.1f)
    {
        rig.Launch(BulletKind::Plain, {x, height, 0.0f}, Vector3::forward(), 200.0f, 1.0f);
        // The default 0.1 s keeps a run of shots well inside the 0.5 s after which gathered hits
        // are cleared; a longer 'seconds' is how a test lets them lapse.
        rig.StepSeconds(seconds);
    }

    testing_support::GunAssets assets;
    // Declared ahead of the world, so the recorders outlive it and are still there for whatever
    // its teardown raises.
    EventRecorder<GameObject*> goodHits{LocationHitManager::OnGoodHit};
    EventRecorder<GameObject*> badHits{LocationHitManager::OnBadHit};
    EventRecorder<> completed{LocationHitManager::OnSuccess};
    engine::World world;
    engine::LogCapture log;
    GunRig rig{world, assets, Scene()};
};

// The head is a collider of its own: the hits are told apart by the target, not the collider.
TEST_F(LocationHitTest, HeadHeadBodyOnOneTargetCompletesThePattern)
{
    rig.AddComboGun(false, {0, 0, 1});
    HealthObject* target = rig.AddTarget({0.0f, 0.0f, 5.0f}, 1000.0f);
    world.Step(kRigFrame);

    ShootAt(0.0f, kHead);
    ShootAt(0.0f, kHead);
    ShootAt(0.0f, kBody);

    ASSERT_EQ(goodHits.count(), 3);
    for (GameObject* hit : goodHits.Values())
        EXPECT_EQ(hit, &target->gameObject());
    EXPECT_EQ(badHits.count(), 0);
    EXPECT_EQ(completed.count(), 1);
    // Completing empties the list, so the next hit is matched with entry 0 again.
    EXPECT_TRUE(rig.hitManager->currentCombo.empty());
}

// Whatever reports a hit names the collider's object or the target's: one target either way.
TEST_F(LocationHitTest, HitsReportedByColliderCountForTheTargetBehindThem)
{
    rig.AddComboGun(false, {0, 1});
    HealthObject* target = rig.AddTarget({0.0f, 0.0f, 5.0f}, 1000.0f);
    world.Step(kRigFrame);
    // The head is the target's first child. With the head reported under that child and the body
    // under the target itself, the two must still count for one target, or the body would start
    // over at entry 0 and be bad.
    GameObject* head = &target->transform().children().front()->gameObject();

    slowfire::ProjectileSignals::OnHitInfo.Raise(0, head);
    slowfire::ProjectileSignals::OnHitInfo.Raise(1, &target->gameObject());

    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(badHits.count(), 0);
}

// 0.7 s before the body hit: the two heads were cleared at 0.5, so the body meets entry 0.
TEST_F(LocationHitTest, TooLongBetweenHitsClearsThemAndTheNextHitIsBad)
{
    rig.AddComboGun(false, {0, 0, 1});
    rig.AddTarget({0.0f, 0.0f, 5.0f}, 1000.0f);
    world.Step(kRigFrame);

    ShootAt(0.0f, kHead);
    ShootAt(0.0f, kHead, 0.7f);
    ShootAt(0.0f, kBody);

    EXPECT_EQ(goodHits.count(), 2);
    EXPECT_EQ(badHits.count(), 1);
    EXPECT_EQ(completed.count(), 0);
}

TEST_F(LocationHitTest, AHitOnAnotherTargetStartsTheComboOverThere)
{
    rig.AddComboGun(false, {0, 0, 1});
    rig.AddTarget({0.0f, 0.0f, 5.0f}, 1000.0f);
    HealthObject* other = rig.AddTarget({3.0f, 0.0f, 5.0f}, 1000.0f);
    world.Step(kRigFrame);

    ShootAt(0.0f, kHead);
    ShootAt(3.0f, kHead);

    EXPECT_EQ(goodHits.count(), 2);
    EXPECT_EQ(rig.hitManager->currentTarget.Get(), &other->gameObject());
    // One entry: the second head was matched with entry 0 for the new target. Carried over from
    // the old one, the list would hold two.
    EXPECT_EQ(rig.hitManager->currentCombo, (std::vector<int>{0}));
}

TEST_F(LocationHitTest, AWallHitBetweenTwoHeadsClearsTheCombo)
{
    rig.AddComboGun(false, {0, 0, 1});
    rig.AddTarget({0.0f, 0.0f, 5.0f}, 1000.0f);
    // Stands at x 10, well away from the target at 0, so the bullet sent down that lane meets the
    // wall alone.
    rig.AddWall({10.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 0.2f});
    world.Step(kRigFrame);

    ShootAt(0.0f, kHead);
    ShootAt(10.0f, kBody);
    EXPECT_TRUE(rig.hitManager->currentCombo.empty());
    // After the wall this head is entry 0 and the body meets entry 1, which wants a head: bad. Had
    // the first head survived, head, head, body would have completed the pattern.
    ShootAt(0.0f, kHead);
    ShootAt(0.0f, kBody);

    EXPECT_EQ(completed.count(), 0);
    // The body is the one bad hit; the wall clears the combo without raising OnBadHit.
    EXPECT_EQ(badHits.count(), 1);
}

TEST_F(LocationHitTest, ASwapOfGunsClearsTheGatheredHits)
{
    rig.AddComboGun(false, {0, 0, 1});
    rig.AddTarget({0.0f, 0.0f, 5.0f}, 1000.0f);
    world.Step(kRigFrame);
    ShootAt(0.0f, kHead);
    ASSERT_EQ(rig.hitManager->currentCombo.size(), 1u);

    slowfire::WeaponManager::OnWeaponSwap.Raise();

    EXPECT_TRUE(rig.hitManager->currentCombo.empty());
}

// The HUD's miss markers under a camera at the origin looking down the lane.
class MissMarkerTest : public LocationHitTest {
protected:
    MissMarkerTest()
    {
        // Same as the canvas reference below, so the canvas scales by 1 and a marker's
        // screenPosition can be compared directly with the camera's pixels.
        engine::Screen::Ensure(world).SetResolution(1920, 1080);
        world.BeginBuild();
        GameObject* eye = world.CreateGameObject("Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        GameObject* hud = world.CreateGameObject("HUD");
        auto* canvas = hud->AddComponent<engine::RectTransform>();
        hud->AddComponent<engine::Canvas>()->referenceResolution = {1920.0f, 1080.0f};
        auto* markers = hud->AddComponent<slowfire::MissMarkerManager>();
        markers->parent = canvas;
        pool = hud->AddComponent<slowfire::ObjectPooler>();
        // One marker and no growth, so a second miss while it is shown finds none free.
        pool->itemsToPool.push_back({&markerTemplate, 1, false});
        markers->missMarkers = pool;
        world.EndBuild();
    }

    static GameObject* BuildMarker(engine::World& world)
    {
        GameObject* marker = world.CreateGameObject("marker");
        marker->AddComponent<engine::RectTransform>()->sizeDelta = {20.0f, 20.0f};
        marker->AddComponent<engine::Image>();
        auto* life = marker->AddComponent<slowfire::PooledEffect>();
        life->lifeTime = 3.0f;
        life->useUnscaledTime = true;
        return marker;
    }

    // A bullet into the void from 'from' along 'direction': it ends its life (range 10) at
    // 'from' + 10 'direction' and reports a miss a second later.
    Vector3 Miss(const Vector3& from, const Vector3& direction)
    {
        rig.Launch(BulletKind::Plain, from, direction, 100.0f, 1.0f, 10.0f);
        rig.StepSeconds(1.1f);
        return from + direction * 10.0f;
    }

    // The markers are the pool's own children, and the HUD's.
    engine::RectTransform* ActiveMarker() const
    {
        // A marker back in the pool is inactive but still a child, so the name alone would not do.
        // Null means no marker is shown.
        for (const engine::Transform* child : pool->transform().children())
            if (child->gameObject().name() == "marker" && child->gameObject().activeSelf())
                return child->gameObject().GetComponent<engine::RectTransform>();
        return nullptr;
    }

    engine::Template markerTemplate{"marker", BuildMarker};
    engine::Camera* camera = nullptr;
    slowfire::ObjectPooler* pool = nullptr;
};

TEST_F(MissMarkerTest, ABulletThatEndsInTheAirMarksWhereItEndedOnTheScreen)
{
    const Vector3 end = Miss({1.0f, 0.5f, 2.0f}, Vector3::forward());

    engine::RectTransform* marker = ActiveMarker();
    ASSERT_NE(marker, nullptr);
    // The bullet ends at (1, 0.5, 12), that is z 2 plus the range of 10, and the camera itself
    // gives the expected point; two pixels are left as tolerance.
    const Vector3 expected = camera->WorldToScreenPoint(end);
    EXPECT_NEAR(marker->screenPosition().x, expected.x, 2.0f);
    EXPECT_NEAR(marker->screenPosition().y, expected.y, 2.0f);
    rig.StepSeconds(3.0f);
    EXPECT_EQ(ActiveMarker(), nullptr) << "the marker goes back by itself";
}

// Behind the camera the screen point comes out mirrored: no marker.
TEST_F(MissMarkerTest, AMissBehindTheCameraIsNotMarked)
{
    // From z -2 backwards by 10 it ends at z -12, while the camera looks along positive z.
    Miss({1.0f, 0.5f, -2.0f}, Vector3::back());

    EXPECT_EQ(ActiveMarker(), nullptr);
}

TEST_F(MissMarkerTest, AMissWithNoMarkerFreeMarksNothing)
{
    Miss({1.0f, 0.5f, 2.0f}, Vector3::forward());
    ASSERT_NE(ActiveMarker(), nullptr);
    engine::RectTransform* first = ActiveMarker();
    const engine::Vector2 shown = first->screenPosition();

    // This takes 1.1 s, so the first marker is still within its 3 s life and the pool has none to
    // give. An end at x -1 projects to the other side of the screen, so a marker moved there would
    // fail the position check.
    Miss({-1.0f, 0.5f, 2.0f}, Vector3::forward());

    EXPECT_EQ(ActiveMarker(), first);
    EXPECT_EQ(first->screenPosition(), shown) << "the marker in use stays where it was";
}

} // namespace
