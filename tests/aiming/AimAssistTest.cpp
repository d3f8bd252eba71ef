/*
 * Checks the hand's aim assist, the spread crosshair and the crosshair manager inside a World that
 * the tests step themselves, at 60 frames a second. The aim tests place a target at a known angle
 * from a hand at the origin, call Aim and Step, and compare the turn with what the limits allow.
 * The crosshair tests set a size range and read the size before and after a step. The timing
 * checks rest on weaponDeltaTime, a static value that the first fixture sets to the same frame
 * length.
 */
#include "aiming/AimAtCrosshair.h"
#include "aiming/CrosshairController.h"
#include "aiming/CrosshairManager.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/RectTransform.h"
#include "time/TimeManager.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace aiming_tests {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using slowfire::AimAtCrosshair;

constexpr float kFrame = 1.0f / 60.0f;

// The angle is measured from +z towards +x in the horizontal plane: 0 degrees gives (0, 0, 10) and
// 90 gives (10, 0, 0).
Vector3 AtAngle(float degrees, float distance = 10.0f)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    return {distance * std::sin(radians), 0.0f, distance * std::cos(radians)};
}

// A hand at the origin resting along +z; the weapon's frame time is one 60th of a second.
class AimAssistTest : public testing::Test {
protected:
    AimAssistTest()
    {
        slowfire::TimeManager::weaponDeltaTime = kFrame;
        rest = world.CreateGameObject("Holder");
        GameObject* handObject = world.CreateGameObject("Hand");
        handObject->transform().SetParent(&rest->transform(), false);
        hand = handObject->AddComponent<AimAtCrosshair>();
        hand->parent = rest;
        target = world.CreateGameObject("Target");
    }

    // 'frames' frames of the crosshair aiming the hand at 'aimed' (none: back to rest).
    void AimFor(int frames, GameObject* aimed)
    {
        for (int i = 0; i < frames; ++i) {
            // Aim comes before the step, because the step applies the yaw and downward limits to
            // the turn it made.
            hand->Aim(aimed, true);
            world.Step(kFrame);
        }
    }

    float AngleToTarget() const
    {
        // The hand sits at the origin, so the target's position is also the direction to it.
        return Vector3::Angle(hand->transform().forward(), target->transform().position());
    }

    engine::World world;
    GameObject* rest = nullptr;
    AimAtCrosshair* hand = nullptr;
    GameObject* target = nullptr;
};

TEST_F(AimAssistTest, ATargetInsideTheAimingConeIsTurnedToAndOneOutsideSendsTheHandBackToRest)
{
    target->transform().SetPosition(AtAngle(0.3f));
    AimFor(60, target);
    EXPECT_LT(AngleToTarget(), 0.05f);
    ASSERT_GT(Quaternion::Angle(hand->transform().rotation(), Quaternion::identity()), 0.2f);

    // Out of the cone the hand keeps its target but turns back to rest, as gradually as without one.
    target->transform().SetPosition(AtAngle(5.0f));
    AimFor(1, target);
    EXPECT_TRUE(hand->resetAimLerpCoeff);
    // The coefficient restarts from zero and grows by 0.5 a second, so after one frame it is 0.5 /
    // 60, about 0.0083.
    EXPECT_FLOAT_EQ(hand->lerpCoefficient, 0.5f * kFrame);
    // 119 more make 120 frames, two seconds, in which the coefficient grows to 1 and the turn home
    // completes.
    AimFor(119, target);
    EXPECT_LT(Quaternion::Angle(hand->transform().rotation(), Quaternion::identity()), 1e-3f);
    EXPECT_EQ(hand->targetPos, target);
    EXPECT_FALSE(hand->TargetInFieldOfAction(0.0f));

    // Back inside the cone of the resting hand, the same target is aimed at again.
    target->transform().SetPosition(AtAngle(-0.4f));
    AimFor(60, target);
    EXPECT_LT(AngleToTarget(), 0.05f);
    EXPECT_FALSE(hand->resetAimLerpCoeff);
}

struct ConeCase {
    float targetDegrees;
    float askedAngle;
    bool inside;
};

TEST_F(AimAssistTest, TheFiringConeIsTheHandsOwnAngleForZeroAndTheAskedOneOtherwise)
{
    const ConeCase cases[] = {
        {0.4f, 0.0f, true},  // maxAngleToFire 0.5
        {0.6f, 0.0f, false},
        {2.9f, 3.0f, true},
        {3.1f, 3.0f, false},
        {0.0f, 0.0f, true},
    };
    for (const ConeCase& c : cases) {
        target->transform().SetPosition(AtAngle(c.targetDegrees));
        hand->Aim(target, true); // measures before any turn
        EXPECT_EQ(hand->TargetInFieldOfAction(c.askedAngle), c.inside) << c.targetDegrees << " in " << c.askedAngle;
        // Aim may have turned the hand, so it is put back to rest; otherwise the next angle would
        // be measured from the wrong direction.
        hand->transform().SetLocalRotation(Quaternion::identity());
    }
}

TEST_F(AimAssistTest, AZeroLengthAimCountsAsInsideAnyConeThatIsNotNegative)
{
    // Target and hand share one position, so there is no direction to measure. The angle has to
    // count as 0, which lies inside the default cone but not inside one of -1.
    target->transform().SetPosition(hand->transform().position());
    hand->Aim(target, true);
    EXPECT_TRUE(hand->TargetInFieldOfAction(0.0f));
    EXPECT_FALSE(hand->TargetInFieldOfAction(-1.0f));
}

TEST_F(AimAssistTest, LosingTheTargetResetsTheTurnOnceAndTheHandIsBackAtRestWithinTwoSeconds)
{
    // Both limits are widened for a target at 8 degrees. The clamp test shows a default yaw limit
    // of 0.5, which would keep the hand from the 1 degree asserted below.
    hand->maxAngleToClampY = 10.0f;
    hand->maxAngleToAim = 10.0f;
    target->transform().SetPosition(AtAngle(8.0f));
    AimFor(30, target);
    ASSERT_GT(Quaternion::Angle(hand->transform().rotation(), Quaternion::identity()), 1.0f);

    AimFor(1, nullptr);
    EXPECT_TRUE(hand->resetAimLerpCoeff);
    EXPECT_FLOAT_EQ(hand->lerpCoefficient, 0.5f * kFrame);
    EXPECT_FALSE(hand->targetPos);
    AimFor(59, nullptr);
    // One frame plus 59 is a second, worth 0.5. Another reset along the way would leave a smaller
    // value.
    EXPECT_NEAR(hand->lerpCoefficient, 0.5f, 1e-5f); // never reset again
    AimFor(60, nullptr);
    EXPECT_LT(Quaternion::Angle(hand->transform().rotation(), Quaternion::identity()), 1e-3f);
}

struct ClampCase {
    Vector3 local;
    Vector3 clamped;
};

TEST_F(AimAssistTest, AfterEveryFrameTheHandStaysWithinItsYawAndDownwardLimits)
{
    // Angles run from 0 to 360, so 357 stands for -3 and is cut to -0.5, written 359.5; 200 stands
    // for -160 and ends on the same side.
    const ClampCase cases[] = {
        {{0.0f, 0.3f, 0.0f}, {0.0f, 0.3f, 0.0f}},
        {{0.0f, 3.0f, 0.0f}, {0.0f, 0.5f, 0.0f}},
        {{0.0f, 357.0f, 0.0f}, {0.0f, 359.5f, 0.0f}},
        {{0.0f, 200.0f, 0.0f}, {0.0f, 359.5f, 0.0f}},
        {{3.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}},     // looking down
        {{350.0f, 0.0f, 0.0f}, {350.0f, 0.0f, 0.0f}}, // looking up is free
        {{2.0f, 2.0f, 20.0f}, {0.5f, 0.5f, 20.0f}},   // roll stays
    };
    for (const ClampCase& c : cases) {
        hand->transform().SetLocalEulerAngles(c.local);
        world.Step(kFrame);
        const Vector3 angles = hand->transform().localEulerAngles();
        EXPECT_NEAR(angles.x, c.clamped.x, 1e-2f) << c.local.x << "," << c.local.y << "," << c.local.z;
        EXPECT_NEAR(angles.y, c.clamped.y, 1e-2f) << c.local.x << "," << c.local.y << "," << c.local.z;
        EXPECT_NEAR(angles.z, c.clamped.z, 1e-2f) << c.local.x << "," << c.local.y << "," << c.local.z;
    }
}

class SpreadCrosshairTest : public testing::Test {
protected:
    SpreadCrosshairTest()
    {
        GameObject* image = world.CreateGameObject("Spread");
        rect = image->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {40.0f, 40.0f};
        crosshair = image->AddComponent<slowfire::CrosshairController>();
        // This first frame lets the crosshair take its width, 40, as its default spread.
        world.Step(kFrame);
    }

    engine::World world;
    engine::RectTransform* rect = nullptr;
    slowfire::CrosshairController* crosshair = nullptr;
};

TEST_F(SpreadCrosshairTest, ZeroAsTheSmallestSizeMeansTheMinimumGap)
{
    EXPECT_FLOAT_EQ(crosshair->defaultSpread, 40.0f); // its width on the first frame
    crosshair->SetDefaultValue(0.0f, 120.0f);
    EXPECT_FLOAT_EQ(crosshair->defaultSpread, 75.0f);
    EXPECT_FLOAT_EQ(crosshair->maxSpread, 120.0f);
    crosshair->ResetCrosshair();
    EXPECT_EQ(rect->sizeDelta, Vector2(75.0f, 75.0f));
}

TEST_F(SpreadCrosshairTest, ALargestSizeBelowTheSmallestIsTakenTheOtherWayRound)
{
    crosshair->SetDefaultValue(0.0f, 50.0f);
    // The 0 is first replaced by 75, which then exceeds 50, so the two change places.
    EXPECT_FLOAT_EQ(crosshair->defaultSpread, 50.0f);
    EXPECT_FLOAT_EQ(crosshair->maxSpread, 75.0f);
    crosshair->SetSpread(100.0f);
    world.Step(kFrame);
    EXPECT_EQ(rect->sizeDelta, Vector2(75.0f, 75.0f));
}

TEST_F(SpreadCrosshairTest, ASpreadPastTheLargestIsCutBackOnTheNextFrame)
{
    crosshair->SetDefaultValue(100.0f, 500.0f);
    crosshair->ResetCrosshair();
    crosshair->SetSpread(450.0f);
    // SetSpread adds to the size, 100 + 450, and the limit of 500 waits for the next step.
    EXPECT_FLOAT_EQ(crosshair->Size(), 550.0f);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(crosshair->Size(), 500.0f);
    crosshair->SetSpread(-1000.0f);
    world.Step(kFrame);
    EXPECT_EQ(rect->sizeDelta, Vector2(100.0f, 100.0f));
}

TEST(CrosshairManagerTest, AnswersOnlyWhileEnabledAndNoneForASlotWithoutACrosshair)
{
    engine::World world;
    auto* first = world.CreateGameObject("Main")->AddComponent<slowfire::CrosshairController>();
    auto* second = world.CreateGameObject("Second")->AddComponent<slowfire::CrosshairController>();
    world.BeginBuild();
    auto* manager = world.CreateGameObject("Crosshairs")->AddComponent<slowfire::CrosshairManager>();
    manager->crosshairs = {first, second};
    world.EndBuild();

    EXPECT_EQ(slowfire::Weapon::OnRequestCrosshair.Raise(0), first);
    EXPECT_EQ(slowfire::Weapon::OnRequestCrosshair.Raise(1), second);
    // Slot 2 is one past the end of the list and -1 lies before its start; both answer null.
    EXPECT_EQ(slowfire::Weapon::OnRequestCrosshair.Raise(2), nullptr);
    EXPECT_EQ(slowfire::Weapon::OnRequestCrosshair.Raise(-1), nullptr);

    manager->SetEnabled(false);
    EXPECT_EQ(slowfire::Weapon::OnRequestCrosshair.Raise(0), nullptr);
    manager->SetEnabled(true);
    EXPECT_EQ(slowfire::Weapon::OnRequestCrosshair.Raise(0), first);
    // Turning the manager off and on again must leave one listener; two would mean that disabling
    // it had not unsubscribed.
    EXPECT_EQ(slowfire::Weapon::OnRequestCrosshair.Count(), 1);
}

} // namespace
} // namespace aiming_tests
