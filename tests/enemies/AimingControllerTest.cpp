/*
 * Puts a grunt and a player into a small level and checks where the weapon pivot points and when
 * it signals to fire. Spawn builds the scene and stores the parts; Watch then runs the sight
 * search and a world step for each frame, which feeds the pivot its target. Shots come from a
 * scripted gun, so the tests decide when a burst is complete. The warning point is static and
 * shared by all tests here, so those that depend on it set it after Spawn.
 */
#include "EnemyLevel.h"
#include "ScriptedGun.h"

#include "aiming/EnemyAimingPointDetection.h"
#include "enemies/EnemyAimingController.h"
#include "enemies/EnemyTargetDetection.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "support/Recorder.h"

#include <cmath>

namespace enemytest {
namespace {

using engine::Vector3;
using slowfire::AimingState;
using slowfire::EnemyAimingController;

// A grunt at the origin facing +z with its state machine off: its sight searches every frame
// and its weapon pivot aims; its gun's trigger is scripted.
class AimingControllerTest : public EnemyLevel {
protected:
    // The player and the nav mesh come before the enemy, whose settings are changed in the setup
    // callback. With aimingSpeed 0 the tests find the pivot on target within 0.1 s; 0.01 makes it
    // creep. A second call overwrites the stored pointers, so callers destroy the old grunt and
    // player first.
    void Spawn(const Vector3& playerAt, AimingState state = AimingState::noWarningBurst, float aimingSpeed = 0.0f)
    {
        AddPlayer(playerAt);
        BuildNavMesh();
        grunt = SpawnEnemy("EnemyGrunt", {0, 0, 0}, 0.0f, [&](engine::GameObject& enemy) {
            enemy.GetComponent<engine::Animator>()->SetEnabled(false);
            ScriptTheGun(enemy);
            auto* pivot = enemy.GetComponentInChildren<EnemyAimingController>(true);
            pivot->aimState = state;
            pivot->aimingSpeed = aimingSpeed;
        });
        aim = grunt->GetComponentInChildren<EnemyAimingController>();
        sight = grunt->GetComponentInChildren<slowfire::EnemyTargetDetection>();
        gun = grunt->GetComponentInChildren<ScriptedGun>();
        Run(0.1f);
    }

    // With the state machine off nothing else asks the sight to search, so each frame searches
    // first and then steps. The result is dropped because the pivot learns of the player through
    // the sight itself.
    void Watch(float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) {
            bool isDetecting = false;
            sight->FindVisibleTarget(isDetecting);
            world.Step(kFrame);
        }
    }

    // Where the pivot points, as a yaw and a pitch in degrees.
    float AimYaw() const { return engine::Mathf::WrapAngle(aim->transform().eulerAngles().y); }
    // Looking up is negative here.
    float AimPitch() const { return engine::Mathf::WrapAngle(aim->transform().eulerAngles().x); }
    // The x difference goes first because yaw 0 is +z and grows towards +x: from the origin, (4,
    // 0, 12) gives about 18.4 degrees.
    static float YawTo(const Vector3& from, const Vector3& to)
    {
        return std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg;
    }

    engine::GameObject* grunt = nullptr;
    EnemyAimingController* aim = nullptr;
    slowfire::EnemyTargetDetection* sight = nullptr;
    ScriptedGun* gun = nullptr;
};

TEST_F(AimingControllerTest, TheFireSignalComesATrackingTimeAfterLiningUpAndThenEveryTrackingTime)
{
    Spawn({0, 0, 10});
    testing_support::EventRecorder<> fire(aim->OnFire);
    Watch(0.2f);
    EXPECT_EQ(fire.count(), 0);
    Watch(0.1f);
    EXPECT_EQ(fire.count(), 1);
    EXPECT_TRUE(aim->CanFire(player));
    // Three more signals in 0.75 s, one about every quarter second. CanFire holds between them
    // until a shot clears it.
    Watch(0.75f);
    EXPECT_EQ(fire.count(), 4);
    gun->Shoot();
    EXPECT_FALSE(aim->CanFire(player)) << "every shot clears the fire state";
}

TEST_F(AimingControllerTest, AHiddenPlayerStopsTheFireSignals)
{
    Spawn({0, 0, 10});
    testing_support::EventRecorder<> fire(aim->OnFire);
    Watch(0.3f);
    ASSERT_EQ(fire.count(), 1);
    // Straight behind the grunt, out of its view. At the earlier pace the next second would have
    // brought about four more signals.
    MovePlayer({0, 0, -10});
    Watch(1.0f);
    EXPECT_EQ(fire.count(), 1);
    EXPECT_FALSE(aim->hasTarget);
}

TEST_F(AimingControllerTest, TheWarningPointIsAimedAtAsTheStateSays)
{
    const Vector3 playerAt{0, 0, 12};
    const Vector3 farPoint{4, 0.1f, 12};
    const Vector3 nearPoint{1, 0.1f, 3};
    // atPoint says whether the pivot should aim at the warning point or at the player. Seen from
    // the origin both points lie at the same 18.4 degrees, so the last case differs from the
    // second only in distance: about 3.2 m is too near, and the aim goes to the player.
    struct Case {
        AimingState state;
        Vector3 point;
        bool atPoint;
    };
    for (const Case& c : {Case{AimingState::noWarningBurst, farPoint, false}, Case{AimingState::onlyWarningBurst, farPoint, true},
                          Case{AimingState::oneWarningBurst, farPoint, true}, Case{AimingState::onlyWarningBurst, nearPoint, false}}) {
        Spawn(playerAt, c.state);
        // Set in the noWarningBurst case too, to show that this state ignores it.
        slowfire::EnemyAimingPointDetection::posToFire = c.point;
        Watch(0.1f);
        const Vector3 pivot = aim->transform().position();
        const float expected = YawTo(pivot, c.atPoint ? c.point : playerAt);
        EXPECT_NEAR(AimYaw(), expected, 1.0f) << static_cast<int>(c.state);
        // The next case spawns its own pair, and a leftover player or grunt would disturb it.
        world.Destroy(grunt);
        world.Destroy(player);
        world.Step(kFrame);
    }
}

TEST_F(AimingControllerTest, AfterOneWarningBurstTheAimGoesToThePlayer)
{
    Spawn({0, 0, 12}, AimingState::oneWarningBurst);
    slowfire::EnemyAimingPointDetection::posToFire = Vector3{4, 0.1f, 12};
    Watch(0.1f);
    // The point lies at about 18 degrees and the player at 0, so 10 separates the two.
    EXPECT_GT(AimYaw(), 10.0f);
    gun->Shoot(); // shotMaxCount 3 in the template
    gun->Shoot();
    gun->Shoot();
    Watch(0.1f);
    EXPECT_TRUE(aim->warningShotsFired);
    EXPECT_NEAR(AimYaw(), 0.0f, 1.0f);
}

// The burst's end is handled once however many frames the count stays up.
TEST_F(AimingControllerTest, AlternatingWarningBurstsSwitchOncePerBurst)
{
    Spawn({0, 0, 12}, AimingState::alternateWarningBurst);
    auto* weapon = grunt->GetComponent<slowfire::EnemyWeaponController>();
    std::vector<bool> afterEachBurst;
    for (int burst = 0; burst < 3; ++burst) {
        // The reset and the frames after it mark a new burst; without them the controller would
        // still see the old one as finished.
        weapon->ResetShotCount();
        Watch(0.1f);
        for (int shot = 0; shot < weapon->shotMaxCount; ++shot)
            gun->Shoot();
        // The count stays at its maximum for many frames. Switching on each of them would make the
        // result depend on their number instead of giving true, false, true.
        Watch(0.5f);
        afterEachBurst.push_back(aim->warningShotsFired);
    }
    EXPECT_EQ(afterEachBurst, (std::vector<bool>{true, false, true}));
}

// Inside its own yaw bounds the pivot turns alone; past them the body turns after it.
TEST_F(AimingControllerTest, ThePivotTurnsAloneWithinItsYawBoundsAndTheBodyFollowsPastThem)
{
    struct Case {
        float degrees;
        bool bodyTurns;
    };
    for (const Case& c : {Case{30.0f, false}, Case{-30.0f, false}, Case{52.0f, false}}) {
        const float radians = c.degrees * engine::Mathf::Deg2Rad;
        // On a circle of 10 m round the grunt: 30 degrees gives (5, 0, 8.7).
        Spawn({10 * std::sin(radians), 0, 10 * std::cos(radians)});
        Watch(0.2f);
        EXPECT_NEAR(YawOf(*grunt), 0.0f, 0.5f) << c.degrees;
        EXPECT_NEAR(AimYaw(), c.degrees, 2.0f) << c.degrees;
        world.Destroy(grunt);
        world.Destroy(player);
        world.Step(kFrame);
    }
    Spawn({0, 0, 10});
    Watch(0.1f);
    // The player walks round the grunt's right side, beyond the pivot's 60 degrees.
    MovePlayer({9.4f, 0, -3.4f});
    // The player now stands at about 110 degrees, so the sight must see all round for the pivot to
    // keep its target.
    sight->viewAngle = 360.0f;
    Watch(0.2f);
    EXPECT_NEAR(YawOf(*grunt), 110.0f, 3.0f);
    // The body has taken over the whole turn, so the pivot is back to straight ahead relative to
    // it.
    EXPECT_NEAR(engine::Mathf::WrapAngle(aim->transform().localEulerAngles().y), 0.0f, 3.0f);
}

TEST_F(AimingControllerTest, APitchPastItsLimitIsClampedAndNeverLinedUp)
{
    Spawn({0, 0, 6});
    AddWall("Tower", {0, 4, 6}, {2, 8, 2});
    // On top of the tower, 8 m up and 6 m away, which is about 53 degrees from the ground and
    // steeper than the pivot may go.
    MovePlayer({0, 8, 6});
    testing_support::EventRecorder<> fire(aim->OnFire);
    aim->aimingSpeed = 5.0f;
    for (int frame = 0; frame < 60; ++frame) {
        // Raised by hand, so the pivot is told to aim whether or not the sight's own search would
        // find a player this high.
        sight->OnPlayerVisible.Raise();
        world.Step(kFrame);
    }
    EXPECT_NEAR(AimPitch(), -aim->maxAimAngleX, 0.5f);
    EXPECT_EQ(fire.count(), 0);
}

// A yaw error of -50 degrees is far from lined up, though it is below the +2 degrees allowed.
TEST_F(AimingControllerTest, ALargeErrorToTheLeftIsNotLinedUp)
{
    const float radians = -50.0f * engine::Mathf::Deg2Rad;
    // The speed of 0.01 keeps the error large for the whole second, so a comparison that ignored
    // the sign would signal at once.
    Spawn({10 * std::sin(radians), 0, 10 * std::cos(radians)}, AimingState::noWarningBurst, 0.01f);
    testing_support::EventRecorder<> fire(aim->OnFire);
    Watch(1.0f);
    EXPECT_EQ(fire.count(), 0);
    EXPECT_LT(AimYaw(), -0.1f) << "it turns towards the player, slowly";
}

} // namespace
} // namespace enemytest
