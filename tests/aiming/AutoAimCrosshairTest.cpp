/*
 * Tests the auto-aim crosshair and the components around it through the static events that join
 * them. Most tests build the scene, step a frame so the components start, announce targets as a
 * detection pass would, and then check the events raised, the crosshair rectangles or the answers
 * given to the guns. Further tests cover the outer crosshair, which scales with the shared
 * efficiency value, and the crosshair animation. Effects that follow an event at once are checked
 * without a step, while placement and spread need a frame first.
 */
#include "AimingScene.h"

#include "aiming/AimAtCrosshair.h"
#include "aiming/AutoAimCrosshair.h"
#include "aiming/CrosshairAnimationController.h"
#include "aiming/UpdateAutoCrosshairSize.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/FPCameraController.h"
#include "player/TouchInputManager.h"
#include "time/AutoAimDecay.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace aiming_tests {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using slowfire::AutoAimCrosshair;
using slowfire::SphereTargetDetection;

// Stands in for detection, so a test chooses the exact targets and their order. The first target
// in a pass belongs to the first crosshair and hand, the second to the other. isEnemy is passed on
// as given and is not worked out from the target's layer.
class AutoAimCrosshairTest : public AimingScene {
protected:
    // Detection hands over 'targets' as one pass would.
    void Announce(std::initializer_list<GameObject*> targets, bool isEnemy = true)
    {
        // Each pass hands over a fresh list object.
        passes.emplace_back(targets.begin(), targets.end());
        SphereTargetDetection::AcquireTarget.Raise(&passes.back(), isEnemy);
    }

    // Depth is dropped, leaving pixels that can be compared with a rectangle's screenPosition.
    Vector2 ScreenPointOf(const GameObject& target) const
    {
        const Vector3 point = camera->WorldToScreenPoint(target.transform().position());
        return {point.x, point.y};
    }

    static void ExpectAt(const engine::RectTransform& rect, Vector2 screenPoint)
    {
        EXPECT_NEAR(rect.screenPosition().x, screenPoint.x, 1e-2f) << rect.gameObject().name();
        EXPECT_NEAR(rect.screenPosition().y, screenPoint.y, 1e-2f) << rect.gameObject().name();
    }

    // A std::list never moves its elements, so the pointers handed out in earlier passes stay
    // valid and distinct as new passes are added.
    std::list<SphereTargetDetection::TargetList> passes;
};

TEST_F(AutoAimCrosshairTest, TheSightTestRunsHalfASecondAfterTheFirstFrameThenEveryTenth)
{
    AddCrosshair();
    Raises<bool> sight(AutoAimCrosshair::TargetInSight);
    // StepSeconds rounds to whole frames: 30 here, still too early because the delay counts from
    // the first frame. Two more bring the first test, the next 6 the second, and the last 60 ten
    // more, 12 in all. The event is raised even with no target held, with false.
    StepSeconds(0.5f);
    EXPECT_EQ(sight.count(), 0);
    StepSeconds(2 * kFrame);
    EXPECT_EQ(sight.count(), 1);
    StepSeconds(0.1f);
    EXPECT_EQ(sight.count(), 2);
    StepSeconds(1.0f);
    EXPECT_EQ(sight.count(), 12);
    EXPECT_FALSE(std::get<0>(sight.last())); // nothing held
}

// One line of sight: what is announced, what stands halfway along the line, and the answer
// expected.
struct SightCase {
    const char* name;
    bool isEnemy;
    int targetLayer;
    int blockerLayer; // -1: an open line
    bool inSight;
};

class SightTest : public AutoAimCrosshairTest, public testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, TheLineFromTheCameraDecides)
{
    const SightCase& c = GetParam();
    AddCrosshair();
    GameObject* target = AddTarget("target", AtAngle(0.0f, 10.0f), c.targetLayer);
    // The box is 0.2 thick around z = 5, so it crosses the line to the target at z = 10.
    if (c.blockerLayer >= 0)
        AddWall({0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 0.2f}, c.blockerLayer);
    Raises<bool> sight(AutoAimCrosshair::TargetInSight);
    world.Step(kFrame);
    Announce({target}, c.isEnemy);
    // 33 frames on top of the first one, enough to pass the half-second delay and run at least one
    // sight test. The assertion below also keeps last() from reading an empty record.
    StepSeconds(0.55f);
    ASSERT_GE(sight.count(), 1);
    EXPECT_EQ(std::get<0>(sight.last()), c.inSight);
}

// What counts is the layer on which the line ends, not the very object: another enemy in front of
// an enemy still gives true, and so does a crate in front of a crate. A shield or a wall ends the
// line on a layer that is no target. The lambda puts the case name into the test name, so names
// must be unique and plain letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SightTest,
    testing::Values(SightCase{"EnemyInTheOpen", true, kEnemyLayer, -1, true},
                    SightCase{"EnemyBehindAShield", true, kEnemyLayer, kShieldLayer, false},
                    SightCase{"EnemyBehindAWall", true, kEnemyLayer, kWallLayer, false},
                    SightCase{"EnemyLineEndsOnAnotherEnemy", true, kEnemyLayer, kEnemyLayer, true},
                    SightCase{"DestructibleInTheOpen", false, kDestructibleLayer, -1, true},
                    SightCase{"DestructibleBehindAWall", false, kDestructibleLayer, kWallLayer, false},
                    SightCase{"DestructibleBehindAnotherDestructible", false, kDestructibleLayer, kDestructibleLayer,
                              true}),
    [](const testing::TestParamInfo<SightCase>& info) { return info.param.name; });

TEST_F(AutoAimCrosshairTest, EachCrosshairSitsOnItsTargetAndBothOnASingleOne)
{
    AddCrosshair();
    // One degree right is about 16 pixels from the centre and six degrees left about 98, so the
    // two expected points lie far beyond the 0.01 pixel tolerance of ExpectAt.
    GameObject* central = AddTarget("central", AtAngle(1.0f));
    GameObject* other = AddTarget("other", AtAngle(-6.0f));
    world.Step(kFrame);

    Announce({central, other});
    world.Step(kFrame);
    ExpectAt(*firstCrosshair, ScreenPointOf(*central));
    ExpectAt(*secondCrosshair, ScreenPointOf(*other));

    // A pass with a single target replaces both earlier ones, and the second crosshair joins the
    // first instead of staying where it was.
    Announce({other});
    world.Step(kFrame);
    ExpectAt(*firstCrosshair, ScreenPointOf(*other));
    ExpectAt(*secondCrosshair, ScreenPointOf(*other));
}

TEST_F(AutoAimCrosshairTest, ACrosshairWhoseTargetIsDestroyedGoesBackToRestAndTheSightTestDropsIt)
{
    AutoAimCrosshair* crosshair = AddCrosshair();
    crosshair->crosshairPosition = {30.0f, -40.0f, 0.0f};
    GameObject* first = AddTarget("first", AtAngle(1.0f));
    GameObject* second = AddTarget("second", AtAngle(-6.0f));
    world.Step(kFrame);
    Announce({first, second});
    world.Step(kFrame);

    // The loss is handled in two stages. On the next frame the first crosshair rests at
    // crosshairPosition, while the second keeps its own target.
    world.Destroy(first);
    world.Step(kFrame);
    EXPECT_EQ(firstCrosshair->anchoredPosition, Vector2(30.0f, -40.0f));
    ExpectAt(*secondCrosshair, ScreenPointOf(*second));

    // These 30 frames follow three others, so the first sight test has run and removed the
    // destroyed entry. The survivor is now first in the list, and one frame later the first
    // crosshair moves onto it.
    StepSeconds(0.5f);
    EXPECT_EQ(crosshair->focusedTargets, SphereTargetDetection::TargetList{second});
    world.Step(kFrame);
    ExpectAt(*firstCrosshair, ScreenPointOf(*second));
}

TEST_F(AutoAimCrosshairTest, AHeadABodyAndADestructibleGiveTheirCrosshairStates)
{
    AddCrosshair();
    GameObject* head = AddTarget("head", AtAngle(0.0f), kHeadLayer);
    GameObject* body = AddTarget("body", AtAngle(1.0f), kEnemyLayer);
    GameObject* crate = AddTarget("crate", AtAngle(2.0f), kDestructibleLayer);
    Raises<int> states(AutoAimCrosshair::crosshairAimPos);

    // Four passes give only three states: the crate and the null pass after it yield a single
    // kNoTarget between them. Head and body are both announced as enemies, so the target's layer
    // tells them apart.
    Announce({head});
    Announce({body});
    Announce({crate}, false);
    SphereTargetDetection::AcquireTarget.Raise(nullptr, false);

    ASSERT_EQ(states.count(), 3);
    EXPECT_EQ(std::get<0>(states.entries[0]), AutoAimCrosshair::kHeadTargeted);
    EXPECT_EQ(std::get<0>(states.entries[1]), AutoAimCrosshair::kBodyTargeted);
    EXPECT_EQ(std::get<0>(states.entries[2]), AutoAimCrosshair::kNoTarget);
}

TEST_F(AutoAimCrosshairTest, TheSameListAgainOnlyChangesWhatKindOfTargetItHolds)
{
    AutoAimCrosshair* crosshair = AddCrosshair();
    GameObject* target = AddTarget("target", AtAngle(0.0f), kDestructibleLayer);
    Raises<const AutoAimCrosshair::TargetList&> aquired(AutoAimCrosshair::TargetAquired);
    Announce({target}, true);
    // The same list object is raised again with the other flag. No second announcement follows,
    // yet targetIsEnemy changes, so the flag has to be updated even when the list is recognised as
    // already held.
    SphereTargetDetection::AcquireTarget.Raise(&passes.back(), false);
    EXPECT_EQ(aquired.count(), 1);
    EXPECT_FALSE(crosshair->targetIsEnemy);
}

TEST_F(AutoAimCrosshairTest, AWeaponSwapReAnnouncesTheHeldTargets)
{
    AddCrosshair();
    GameObject* target = AddTarget("target", AtAngle(0.0f));
    // Raises stores decayed types, so each entry is a copy of the list and can be compared after
    // the event has returned.
    Raises<const AutoAimCrosshair::TargetList&> aquired(AutoAimCrosshair::TargetAquired);
    slowfire::WeaponManager::OnWeaponSwap.Raise();
    EXPECT_EQ(aquired.count(), 0);

    Announce({target});
    // The announcement made the first raise and the swap makes the second. The swap before it,
    // with nothing held, made none.
    slowfire::WeaponManager::OnWeaponSwap.Raise();
    ASSERT_EQ(aquired.count(), 2);
    EXPECT_EQ(std::get<0>(aquired.last()), SphereTargetDetection::TargetList{target});
}

// The camera rig turns towards the target only while the crosshair holds one.
TEST_F(AutoAimCrosshairTest, DisengagingOrLosingTheLockDropsTheTargetsForTheGunsAndTheCamera)
{
    AddCrosshair();
    auto* look = world.CreateGameObject("CameraRig")->AddComponent<slowfire::FPCameraController>();
    GameObject* target = AddTarget("target", AtAngle(0.0f));
    Raises<bool> sight(AutoAimCrosshair::TargetInSight);
    Raises<int> states(AutoAimCrosshair::crosshairAimPos);

    // Way 0 disengages through detection, way 1 through the lock button's event. Both must leave
    // the same state: sight false, kNoTarget, an empty list and a released camera. The second
    // round also shows that targets can be taken again after a drop. No frame is stepped, so all
    // of this happens inside the raise.
    for (int way = 0; way < 2; ++way) {
        Announce({target});
        ASSERT_TRUE(look->targetStatus);
        if (way == 0)
            SphereTargetDetection::OnDisengage.Raise();
        else
            slowfire::TouchInputManager::ChangeLockState.Raise(false);
        EXPECT_FALSE(look->targetStatus) << way;
        EXPECT_FALSE(std::get<0>(sight.last())) << way;
        EXPECT_EQ(std::get<0>(states.last()), AutoAimCrosshair::kNoTarget) << way;
        EXPECT_TRUE(AutoAimCrosshair::Instance()->focusedTargets.empty()) << way;
    }
}

TEST_F(AutoAimCrosshairTest, WithOneHandTheSecondHandIsNeverAskedFor)
{
    AddCrosshair(1);
    GameObject* central = AddTarget("central", AtAngle(0.2f));
    GameObject* other = AddTarget("other", AtAngle(-6.0f));
    world.Step(kFrame);
    Announce({central, other});
    world.Step(kFrame);
    EXPECT_EQ(hands[0]->targetPos, central);
    EXPECT_TRUE(slowfire::Weapon::CanFireAtTarget.Raise(0.0f, 0));
    // A second target is held, but there is no hand 1 to aim at it, so the answer is false rather
    // than a read past the end of the hands.
    EXPECT_FALSE(slowfire::Weapon::CanFireAtTarget.Raise(0.0f, 1));
}

TEST_F(AutoAimCrosshairTest, EachAkimboGunIsAnsweredForItsOwnHand)
{
    AddCrosshair(2);
    GameObject* ahead = AddTarget("ahead", AtAngle(0.2f));
    GameObject* aside = AddTarget("aside", AtAngle(-8.0f));
    world.Step(kFrame);
    Announce({ahead, aside});
    world.Step(kFrame);
    EXPECT_EQ(hands[1]->targetPos, aside);
    // The first argument widens what counts as on target. With 0 the target 0.2 degrees off centre
    // passes for hand 0 and the one 8 degrees off fails for hand 1; with 10 that one passes too.
    EXPECT_TRUE(slowfire::Weapon::CanFireAtTarget.Raise(0.0f, 0));
    EXPECT_FALSE(slowfire::Weapon::CanFireAtTarget.Raise(0.0f, 1));
    EXPECT_TRUE(slowfire::Weapon::CanFireAtTarget.Raise(10.0f, 1));
}

TEST_F(AutoAimCrosshairTest, TheFirstCrosshairKeepsOneSizeRangeEvenWhenItStartsWiderThanTheLargest)
{
    AutoAimCrosshair* crosshair = AddCrosshair();
    // Set before the first frame, because defaultSpread is taken from the width at that point.
    firstCrosshair->sizeDelta = {80.0f, 80.0f}; // wider than maxSpread 50
    GameObject* target = AddTarget("target", AtAngle(0.0f));
    world.Step(kFrame);
    ASSERT_FLOAT_EQ(crosshair->defaultSpread, 80.0f);
    Announce({target});

    // The limits are 50 and 80 whichever of defaultSpread and maxSpread is the larger: 120 stops
    // at 80 and -70 stops at 50. Each new size shows only after a frame.
    crosshair->SetSpread(120.0f);
    world.Step(kFrame);
    EXPECT_EQ(firstCrosshair->sizeDelta, Vector2(80.0f, 80.0f));
    crosshair->SetSpread(-70.0f);
    world.Step(kFrame);
    EXPECT_EQ(firstCrosshair->sizeDelta, Vector2(50.0f, 50.0f));
}

class OuterCrosshairTest : public AimingScene {
protected:
    OuterCrosshairTest()
    {
        GameObject* outer = world.CreateGameObject("OuterCrosshair");
        rect = outer->AddComponent<engine::RectTransform>();
        // The size must be in place before the component is built, since 300 x 200 is the full
        // size that later efficiencies scale.
        rect->sizeDelta = {300.0f, 200.0f};
        image = outer->AddComponent<engine::Image>();
        world.BeginBuild();
        size = outer->AddComponent<slowfire::UpdateAutoCrosshairSize>();
        size->currentRect = rect;
        size->currentImage = image;
        size->autoAimEfficiency = &efficiency;
        world.EndBuild();
    }
    // The value is written before the event is raised, because the raise is what makes the
    // listener read it and resize.
    void Publish(float value)
    {
        efficiency.RuntimeValue = value;
        slowfire::Weapon::OnAutoAimEfficiencySet.Raise();
    }

    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    slowfire::UpdateAutoCrosshairSize* size = nullptr;
};

TEST_F(OuterCrosshairTest, ItsSizeFollowsTheEfficiencyAndZeroHidesIt)
{
    Publish(0.5f);
    EXPECT_EQ(rect->sizeDelta, Vector2(150.0f, 100.0f));
    EXPECT_TRUE(image->enabled());
    Publish(0.0f);
    EXPECT_FALSE(image->enabled());
    // Coming back from zero restores the full 300 x 200, so hiding the image must not lose the
    // base size.
    Publish(1.0f);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(rect->sizeDelta, Vector2(300.0f, 200.0f));
}

TEST_F(OuterCrosshairTest, DisablingAndEnablingDoesNotShrinkIt)
{
    // Guards the base size. If enabling took it anew from the current rectangle, 300 would become
    // 150, 75 and 37.5 over the three rounds, and the last 0.5 would give 18.75 instead of 150.
    for (int i = 0; i < 3; ++i) {
        Publish(0.5f);
        size->SetEnabled(false);
        size->SetEnabled(true);
    }
    Publish(0.5f);
    EXPECT_EQ(rect->sizeDelta, Vector2(150.0f, 100.0f));
    size->SetEnabled(false);
    Publish(1.0f);
    EXPECT_EQ(rect->sizeDelta, Vector2(150.0f, 100.0f)); // not listening while disabled
}

TEST(CrosshairAnimationTest, EachStatePlaysItsAnimationOnceAndAnUnknownOnePlaysNothing)
{
    engine::World world;
    engine::AnimatorController controller;
    engine::AnimatorLayer layer;
    for (const char* name : {"Idle", "Critical", "Body"}) {
        engine::AnimatorState state;
        state.name = name;
        state.clip.length = 1.0f;
        state.clip.loop = true;
        layer.states.push_back(state);
    }
    // The layer is copied into the controller, so its states have to be complete by now.
    controller.layers.push_back(layer);
    GameObject* object = world.CreateGameObject("Crosshair");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(&controller);
    world.BeginBuild();
    auto* animation = object->AddComponent<slowfire::CrosshairAnimationController>();
    animation->anim = animator;
    animation->idleAnimation = "Idle";
    animation->criticalAnimation = "Critical";
    animation->bodyTargetAnimation = "Body";
    world.EndBuild();
    world.Step(kFrame);

    AutoAimCrosshair::crosshairAimPos.Raise(AutoAimCrosshair::kHeadTargeted);
    // 30 frames are half of the one-second clip. A restart on the repeated state would put the
    // time back near zero, while playing on takes it just past halfWay.
    world.StepFrames(30, kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Critical");
    const float halfWay = animator->GetCurrentNormalizedTime();
    AutoAimCrosshair::crosshairAimPos.Raise(AutoAimCrosshair::kHeadTargeted);
    world.Step(kFrame);
    EXPECT_GT(animator->GetCurrentNormalizedTime(), halfWay); // not started again

    AutoAimCrosshair::crosshairAimPos.Raise(AutoAimCrosshair::kBodyTargeted);
    world.Step(kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Body");
    // No animation belongs to 7, so Body keeps playing, but the number is still stored as the
    // current state. The next known state is then a change and plays as usual.
    AutoAimCrosshair::crosshairAimPos.Raise(7);
    world.Step(kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Body");
    EXPECT_EQ(animation->crosshairState, 7);
    AutoAimCrosshair::crosshairAimPos.Raise(AutoAimCrosshair::kNoTarget);
    world.Step(kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    // Disabling freezes the animator through its speed, and enabling must set the speed back to 1
    // or the animation would stay still.
    animation->SetEnabled(false);
    EXPECT_FLOAT_EQ(animator->speed, 0.0f);
    animation->SetEnabled(true);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
}

// The auto-aim decay writes the efficiency on real time: each step and boost resizes it.
TEST_F(OuterCrosshairTest, TheAutoAimDecayAndItsBoostsReachIt)
{
    world.BeginBuild();
    auto* decay = world.CreateGameObject("Player")->AddComponent<slowfire::AutoAimDecay>();
    decay->autoAimAmmount = &efficiency;
    world.EndBuild();
    Publish(1.0f);
    world.Step(kFrame);

    world.StepFrames(45, kFrame); // 0.75 s: the first step of the boosted 1.75
    // One step of 0.02 has been taken from 1.75, leaving 1.73 and a width of 519. Efficiency may
    // exceed 1, so the rectangle can grow beyond its starting size.
    EXPECT_NEAR(rect->sizeDelta.x, 300.0f * 1.73f, 0.01f);

    // No frame follows, so the boost must reach the rectangle inside this raise: 6 times 300 is
    // 1800.
    slowfire::WeaponManager::OnAkimbo.Raise();
    EXPECT_NEAR(rect->sizeDelta.x, 300.0f * 6.0f, 0.01f);
}


} // namespace
} // namespace aiming_tests
