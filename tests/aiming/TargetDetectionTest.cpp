/*
 * Checks how targets are found round the view centre, sorted, announced and given health bars.
 * Most tests place objects by view angle or pixel, start the detector, step past one or more timed
 * passes and compare the recorded announcements with the expected list. Passes come at 1 s, 1.5 s,
 * 2 s and so on, so the stepped times decide how many have run. Other tests call the box test, the
 * sort key and the nearest-enemy searches directly, without waiting for a pass.
 */
#include "AimingScene.h"

#include "aiming/AutoAimCrosshair.h"
#include "enemies/EnemyHealth.h"
#include "ui/HealthBar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/DoubleClick.h"
#include "weapons/WeaponManager.h"

#include <cmath>

namespace aiming_tests {
namespace {

using engine::GameObject;
using engine::Vector3;
using slowfire::SphereTargetDetection;

// A screen point with its depth, the screen size, the efficiency and whether the point should
// count as in view.
struct BoxCase {
    float x, y, depth;
    int width, height;
    float efficiency;
    bool inView;
};

// The division by six is done in whole numbers before the efficiency is applied, and a point
// exactly on the edge is inside. For a width of 1002 the half side is 84 round the centre 501, so
// 585 is in and 586 is out.
TEST(CentreBoxTest, TheBoxIsASixthOfTheScreenEachWayTimesTheEfficiencyRoundedHalfToEven)
{
    const BoxCase cases[] = {
        // 1920 x 1080 at efficiency 1: half sides 320 and 180 round the centre (960, 540).
        {1280.0f, 540.0f, 5.0f, 1920, 1080, 1.0f, true},
        {1281.0f, 540.0f, 5.0f, 1920, 1080, 1.0f, false},
        {640.0f, 540.0f, 5.0f, 1920, 1080, 1.0f, true},
        {639.0f, 540.0f, 5.0f, 1920, 1080, 1.0f, false},
        {960.0f, 720.0f, 5.0f, 1920, 1080, 1.0f, true},
        {960.0f, 721.0f, 5.0f, 1920, 1080, 1.0f, false},
        {960.0f, 359.0f, 5.0f, 1920, 1080, 1.0f, false},
        // Efficiency 0.5: 1000 / 6 = 166 gives 83; 1002 / 6 = 167 gives 83.5 -> 84; 990 / 6 = 165 gives 82.5 -> 82.
        {583.0f, 540.0f, 5.0f, 1000, 1080, 0.5f, true},
        {584.0f, 540.0f, 5.0f, 1000, 1080, 0.5f, false},
        {585.0f, 540.0f, 5.0f, 1002, 1080, 0.5f, true},
        {586.0f, 540.0f, 5.0f, 1002, 1080, 0.5f, false},
        {577.0f, 540.0f, 5.0f, 990, 1080, 0.5f, true},
        {578.0f, 540.0f, 5.0f, 990, 1080, 0.5f, false},
        // Efficiency 0: only the centre column and row.
        {960.0f, 540.0f, 5.0f, 1920, 1080, 0.0f, true},
        {961.0f, 540.0f, 5.0f, 1920, 1080, 0.0f, false},
        // Behind the camera nothing is in view, whatever its pixel.
        {960.0f, 540.0f, -0.01f, 1920, 1080, 1.0f, false},
        // Exactly in the camera's plane still counts.
        {960.0f, 540.0f, 0.0f, 1920, 1080, 1.0f, true},
    };
    // EXPECT lets the remaining cases run after a failure, and the streamed values tell which case
    // it was.
    for (const BoxCase& c : cases)
        EXPECT_EQ(SphereTargetDetection::InCentreBox({c.x, c.y, c.depth}, c.width, c.height, c.efficiency), c.inView)
            << c.x << "," << c.y << " depth " << c.depth << " on " << c.width << "x" << c.height << " at "
            << c.efficiency;
}

class TargetDetectionTest : public AimingScene {
protected:
    // Detection runs its first pass 1 s after its first frame.
    SphereTargetDetection* StartDetection()
    {
        SphereTargetDetection* detection = AddDetection();
        // Past the first pass at 1 s but well before the second at 1.5 s, so exactly one
        // announcement has been made when this returns.
        StepSeconds(1.05f);
        return detection;
    }

    AcquireLog acquired;
};

TEST_F(TargetDetectionTest, TheFirstPassComesOneSecondAfterTheFirstFrameThenEveryDetectionRate)
{
    AddEnemy("enemy", AtAngle(0.0f));
    AddDetection();
    // The steps end at 0.98, 1.05, 1.55 and 2.55 s. The passes at 1.0, 1.5, 2.0 and 2.5 s
    // therefore give counts of 0, 1, 2 and 4.
    StepSeconds(0.98f);
    EXPECT_TRUE(acquired.raises.empty());
    StepSeconds(0.07f);
    EXPECT_EQ(acquired.raises.size(), 1u);
    StepSeconds(0.5f);
    EXPECT_EQ(acquired.raises.size(), 2u);
    StepSeconds(1.0f);
    EXPECT_EQ(acquired.raises.size(), 4u);
}

TEST_F(TargetDetectionTest, OnlyTargetsInsideTheCentreBoxAreFound)
{
    // At efficiency 1 on 1920 x 1080 the box ends at x = 1280: just inside and one pixel out.
    GameObject* inside = AddEnemy("inside", AtPixel(1279.98f, 540.0f));
    // Its y is only 60 pixels from the centre, well inside the 180 allowed, so x alone keeps it
    // out.
    GameObject* outside = AddEnemy("outside", AtPixel(1281.0f, 600.0f));
    // Confirms that the object really projects to the wanted pixel; otherwise it could be left out
    // for another reason and the test would prove nothing.
    ASSERT_NEAR(camera->WorldToScreenPoint(outside->transform().position()).x, 1281.0f, 0.01f);
    StartDetection();

    ASSERT_TRUE(acquired.last().hadList);
    EXPECT_EQ(acquired.last().targets, SphereTargetDetection::TargetList{inside});
    EXPECT_TRUE(acquired.last().isEnemy);
}

TEST_F(TargetDetectionTest, TargetsBehindAWallOrBehindTheCameraAreNeverFound)
{
    AddEnemy("hidden", AtAngle(0.0f, 10.0f));
    AddWall({0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.5f});
    // Behind the camera its pixel is mirrored through the centre: dead centre here.
    AddEnemy("behind", {0.0f, 0.0f, -10.0f});
    StartDetection();

    // A pass that finds nothing still announces itself, with no list at all and not an empty one.
    // Listeners learn in this way that the targets are gone.
    ASSERT_EQ(acquired.raises.size(), 1u);
    EXPECT_FALSE(acquired.last().hadList);
    EXPECT_FALSE(acquired.last().isEnemy);
}

TEST_F(TargetDetectionTest, TheTwoTargetsClosestToTheViewCentreArePublishedTheMostCentralFirst)
{
    // They are added in a different order from their rank, and the most central one is the
    // farthest away. The result {centre, near} can only come from sorting by angle, 1 before 4
    // before 9 degrees, and not by distance or order of creation.
    GameObject* wide = AddEnemy("wide", AtAngle(-9.0f));
    GameObject* centre = AddEnemy("centre", AtAngle(1.0f, 20.0f));
    GameObject* near = AddEnemy("near", AtAngle(4.0f, 5.0f));
    SphereTargetDetection* detection = StartDetection();

    const SphereTargetDetection::TargetList expected{centre, near};
    EXPECT_EQ(acquired.last().targets, expected);
    EXPECT_EQ(detection->currentTargets(), expected);
    (void)wide;
}

TEST_F(TargetDetectionTest, AColliderExactlyAtTheCameraSortsAsDeadCentreWithoutANaN)
{
    // The direction from the camera to its own position has no length, so an angle worked out from
    // it could be NaN. NaN compares false with everything and would break the sort; the key 1
    // ranks the collider as dead centre instead.
    EXPECT_FLOAT_EQ(SphereTargetDetection::ViewAngleKey(camera->transform(), camera->transform().position()), 1.0f);

    GameObject* aside = AddEnemy("aside", AtAngle(3.0f));
    GameObject* atEye = AddEnemy("atEye", camera->transform().position());
    GameObject* ahead = AddEnemy("ahead", AtAngle(0.5f));
    StartDetection();

    // The limit of two drops the one at 3 degrees.
    const SphereTargetDetection::TargetList expected{atEye, ahead};
    EXPECT_EQ(acquired.last().targets, expected);
    (void)aside;
}

TEST_F(TargetDetectionTest, AkimboSearchesTheEnemyLayerAndSingleGunPlayTheBodyAndHeadLayers)
{
    // The detector reads the akimbo state from this manager, which is reached below through
    // Instance().
    world.CreateGameObject("Hands")->AddComponent<slowfire::WeaponManager>();
    GameObject* head = AddTarget("head", AtAngle(0.0f), kHeadLayer);
    GameObject* body = AddEnemy("body", AtAngle(2.0f));
    StartDetection();
    const SphereTargetDetection::TargetList single{head, body};
    EXPECT_EQ(acquired.last().targets, single);

    slowfire::WeaponManager::Instance()->SetInAkimboMode(true);
    StepSeconds(0.5f);
    // The head is more central than the body, yet it drops out of the list once akimbo mode is on.
    EXPECT_EQ(acquired.last().targets, SphereTargetDetection::TargetList{body});
}

// A bar pool standing in for the enemy HUD: hands out its bars in turn and counts the asks.
struct BarPool {
    explicit BarPool(engine::World& world)
    {
        // The loop variable is a reference to the pointer, so the assignment fills the array.
        for (auto*& bar : bars)
            bar = world.CreateGameObject("bar")->AddComponent<slowfire::HealthBar>();
        slowfire::EnemyHealth::OnRequestHealthBar.Add(this, &BarPool::Give);
    }
    slowfire::HealthBar* Give(int slot)
    {
        slots.push_back(slot);
        // The ask is recorded first, so size - 1 is its index: the third ask gets bars[2], and a
        // fifth would start again at bars[0].
        return bars[static_cast<size_t>(slots.size() - 1) % bars.size()];
    }
    // The bar must be active and must also name this enemy as its owner, because a bar handed out
    // again could still be referred to by the enemy that had it before.
    bool Showing(const slowfire::EnemyHealth& enemy) const
    {
        const slowfire::HealthBar* bar = enemy.bar.Get();
        return bar && bar->gameObject().activeSelf() && bar->owner() == &enemy;
    }
    // Four bars cover the two asks at the start and the two after the swap without using one
    // twice.
    std::array<slowfire::HealthBar*, 4> bars{};
    std::vector<int> slots;
};

TEST_F(TargetDetectionTest, HealthBarsFollowEveryChangeOfTheTargetListAndOnlyChanges)
{
    BarPool pool(world);
    GameObject* first = AddEnemy("first", AtAngle(1.0f));
    GameObject* second = AddEnemy("second", AtAngle(3.0f));
    auto* firstHealth = first->GetComponent<slowfire::EnemyHealth>();
    auto* secondHealth = second->GetComponent<slowfire::EnemyHealth>();
    SphereTargetDetection* detection = StartDetection();
    EXPECT_EQ(pool.slots, (std::vector<int>{0, 1}));
    EXPECT_TRUE(pool.Showing(*firstHealth));
    EXPECT_TRUE(pool.Showing(*secondHealth));

    // The same targets again: announced, but the bars stay as they are.
    StepSeconds(0.5f);
    EXPECT_EQ(acquired.raises.size(), 2u);
    EXPECT_EQ(pool.slots.size(), 2u);

    // The same two enemies swap places: the bars swap slots too.
    first->transform().SetPosition(AtAngle(4.0f));
    // The first enemy is now at 4 degrees and the second at 3, so the order turns round. Both bars
    // are asked for again, slot 0 for the second enemy and slot 1 for the first.
    StepSeconds(0.5f);
    EXPECT_EQ(pool.slots, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(secondHealth->bar.Get(), pool.bars[2]); // asked for slot 0
    EXPECT_EQ(firstHealth->bar.Get(), pool.bars[3]);

    // One leaves the view: nothing new, yet its bar goes.
    first->transform().SetPosition(AtAngle(40.0f));
    // At 40 degrees the first enemy is off the list. The shorter list holds no new target, so a
    // check for newcomers alone would leave the old bar showing.
    StepSeconds(0.5f);
    EXPECT_FALSE(pool.Showing(*firstHealth));
    EXPECT_TRUE(pool.Showing(*secondHealth));
    EXPECT_EQ(detection->targetedEnemies().size(), 1u);
}

TEST_F(TargetDetectionTest, ADestroyedTargetedEnemyIsSkippedWhenTheBarsAreRefreshed)
{
    BarPool pool(world);
    GameObject* doomed = AddEnemy("doomed", AtAngle(1.0f));
    GameObject* other = AddEnemy("other", AtAngle(3.0f));
    SphereTargetDetection* detection = StartDetection();
    ASSERT_EQ(detection->targetedEnemies().size(), 2u);

    // The enemy is destroyed between two passes, while the detector's list from the last pass
    // still refers to it. The next refresh has to pass over that entry and still serve the other
    // enemy.
    world.Destroy(doomed);
    StepSeconds(0.5f);
    EXPECT_EQ(detection->targetedEnemies().size(), 1u);
    EXPECT_TRUE(pool.Showing(*other->GetComponent<slowfire::EnemyHealth>()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TargetDetectionTest, ADestructibleHeldForTwoPassesStaysInSightOfTheCrosshair)
{
    GameObject* target = AddTarget("training target", AtAngle(0.0f), kDestructibleLayer);
    slowfire::AutoAimCrosshair* crosshair = AddCrosshair();
    // The crosshair and this recorder are in place before detection starts, so they hear the first
    // announcement too.
    Raises<bool> sight(slowfire::AutoAimCrosshair::TargetInSight);
    StartDetection();
    StepSeconds(1.0f); // two more passes and ten sight tests

    ASSERT_EQ(acquired.raises.size(), 3u);
    // Each pass must announce the same held target again as a non-enemy; a changed list or flag on
    // a later pass could make the crosshair lose it.
    for (const Acquired& pass : acquired.raises) {
        EXPECT_EQ(pass.targets, SphereTargetDetection::TargetList{target});
        EXPECT_FALSE(pass.isEnemy);
    }
    EXPECT_FALSE(crosshair->targetIsEnemy);
    EXPECT_TRUE(std::get<0>(sight.last()));
}

TEST_F(TargetDetectionTest, AnEnemyFirstAndADestructibleSecondAreAnnouncedAsEnemies)
{
    GameObject* enemy = AddEnemy("enemy", AtAngle(0.5f));
    GameObject* crate = AddTarget("crate", AtAngle(3.0f), kDestructibleLayer);
    StartDetection();
    ASSERT_EQ(acquired.raises.size(), 1u);
    EXPECT_EQ(acquired.last().targets, (SphereTargetDetection::TargetList{enemy, crate}));
    // One flag covers the whole list. A destructible in second place must not clear it when an
    // enemy comes first.
    EXPECT_TRUE(acquired.last().isEnemy);
}

TEST_F(TargetDetectionTest, TwoDoubleTapsDropTheLockSuspendDetectionAndResumeIt)
{
    GameObject* enemy = AddEnemy("enemy", AtAngle(0.0f));
    Raises<> disengaged(SphereTargetDetection::OnDisengage);
    SphereTargetDetection* detection = StartDetection();
    ASSERT_EQ(detection->currentTargets().size(), 1u);

    slowfire::DoubleClick::OnDoubleTap.Raise();
    // The list is emptied within the tap itself, before another frame runs.
    EXPECT_TRUE(detection->currentTargets().empty());
    EXPECT_TRUE(detection->disengage);
    EXPECT_EQ(disengaged.count(), 1);
    StepSeconds(1.0f);
    // Passes were due at 1.5 and 2.0 s, but the count stays at one while detection is suspended.
    EXPECT_EQ(acquired.raises.size(), 1u);

    slowfire::DoubleClick::OnDoubleTap.Raise();
    // The event is raised on both taps, so it marks the switch in either direction and not only
    // the loss of the lock.
    EXPECT_EQ(disengaged.count(), 2);
    StepSeconds(0.5f);
    EXPECT_EQ(acquired.raises.size(), 2u);
    EXPECT_EQ(acquired.last().targets, SphereTargetDetection::TargetList{enemy});

    // With double tap switched off a tap changes nothing.
    detection->DisableDoubleTap();
    slowfire::DoubleClick::OnDoubleTap.Raise();
    // The second tap left the flag false, so a tap that was still heard would turn it true.
    EXPECT_FALSE(detection->disengage);
}

TEST_F(TargetDetectionTest, TheNearestEnemyIgnoresANearerDestructibleAndWhatAWallHides)
{
    SphereTargetDetection* detection = AddDetection();
    AddTarget("crate", {0.0f, 0.0f, 2.0f}, kDestructibleLayer);
    AddEnemy("hidden", {3.0f, 0.0f, 3.0f});
    // The wall covers x from 1 to 2 at z = 1.5, and the line from the origin to (3, 0, 3) crosses
    // it at x = 1.5.
    AddWall({1.5f, 0.0f, 1.5f}, {1.0f, 2.0f, 0.2f});
    GameObject* enemy = AddEnemy("enemy", {-4.0f, 0.0f, 4.0f});
    // One frame is too short for a timed pass, so the searches below do their own looking when
    // called.
    world.Step(kFrame);

    EXPECT_EQ(detection->GetClosest(), &enemy->transform());
    // This search does return the enemy behind the wall, at about 4.2 from the origin against 5.7
    // for the visible one. GetClosest needs a clear line of sight and this does not.
    EXPECT_EQ(detection->FindRemainingEnemy(), &world.Find("hidden")->transform());
    detection->radius = 1.0f;
    EXPECT_EQ(detection->GetClosest(), nullptr);
}

TEST_F(TargetDetectionTest, OnItsFirstFrameTheDetectorStopsCollidingWithRagdollsAndBullets)
{
    // The names are registered before the detector's first frame, which looks up the layers by
    // these strings.
    engine::LayerMask::SetLayerName(20, "Ragdoll");
    engine::LayerMask::SetLayerName(16, "Bullet");
    world.BeginBuild();
    GameObject* detector = world.CreateGameObject("Detector");
    detector->SetLayer(14);
    auto* detection = detector->AddComponent<SphereTargetDetection>();
    detection->ragdollLayer = "Ragdoll";
    detection->bulletLayer = "Bullet";
    detection->AutoAimEfficiency = &efficiency;
    world.EndBuild();
    // The ignore table is reached through static calls, not through the world, so the pair is
    // checked first. It still collides after EndBuild, which places the change in the first frame.
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(14, 20));
    world.Step(kFrame);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(14, 20));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(14, 16));
    // Enemies must keep colliding with the detector's layer; only the two named layers are
    // switched off.
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(14, kEnemyLayer));
}


} // namespace
} // namespace aiming_tests
