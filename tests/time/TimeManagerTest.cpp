/*
 * Tests the time manager's rules with a real gun: a manual reload starts slow motion, shots in it
 * freeze the clock, the last bullet ends it, and a cooldown follows unless it is unlocked away.
 * Pausing and resuming cut across these states. The tests act through the rig or by raising the
 * game's static signals, step a counted stretch of real time, then read the time scale, the static
 * flags and the rig's log of raised events. The later tests cover the bullet-stop ability and the
 * single-instance rule.
 */
#include "support/rig/GunRig.h"

#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "time/AbilityManager.h"
#include "time/HoldOverdrive.h"
#include "time/TimeManager.h"
#include "ui/UIManager.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using slowfire::TimeManager;
using slowfire::Weapon;
using testing_support::GunAssets;
using testing_support::GunRig;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with one gun ready to fire. The members depend on each other in this order: the rig
// takes the world and the assets, and the gun comes from the rig.
class TimeManagerTest : public ::testing::Test {
protected:
    GunAssets assets;
    engine::World world;
    GunRig rig{world, assets, GunRig::TimeScene()};
    Weapon* gun = rig.AddReadyGun();
};

TEST(TimeManagerStartTest, WeaponFrameTimeIsSampledOnTheFirstFrameWhenMadeBeforeAnyFrame)
{
    GunAssets assets;
    engine::World world;
    GunRig rig{world, assets, GunRig::TimeScene()};
    EXPECT_EQ(*TimeManager::weaponDeltaTime, 0.0f);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(*TimeManager::weaponDeltaTime, kFrame);
    // A frame twice as long leaves the sampled value at the first frame's length.
    world.Step(2 * kFrame);
    EXPECT_FLOAT_EQ(*TimeManager::weaponDeltaTime, kFrame) << "not refreshed every frame";
}

TEST_F(TimeManagerTest, ManualReloadSlowsTimeToTheSlowDownFactor)
{
    rig.ManualReload(*gun);

    EXPECT_TRUE(TimeManager::inSlowMo);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.05f);
    EXPECT_EQ(rig.events.Count("OnUseSlowMo"), 1);
    EXPECT_EQ(gun->Magazine().BulletInMag(), 30);
}

TEST_F(TimeManagerTest, TwoShotsCloseTogetherFreezeTimeOnceForHalfARealSecond)
{
    rig.ManualReload(*gun);
    rig.FireShots(1);
    ASSERT_FLOAT_EQ(rig.TimeScale(), 0.0f);

    rig.StepSeconds(0.2f);
    Weapon::OnTriggerStopTime.Raise(); // a second shot, from the other hand
    // 0.45 s after the first shot the freeze still holds. At 0.55 s it must be over; had the
    // second signal restarted the half second, it would last until 0.7 s.
    rig.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.0f);
    EXPECT_TRUE(rig.timeManager->IsFreezing());

    rig.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.05f);
    EXPECT_FALSE(rig.timeManager->IsFreezing());
}

TEST_F(TimeManagerTest, SpendingTheMagazineDuringAFreezeEndsItAtOnce)
{
    // With this value at 1 the slow motion's end goes straight to OnEndCD, with no twenty-second
    // wait before the next one.
    assets.unlockSlowMoCoolDown.RuntimeValue = 1;
    // A one-round magazine makes the same shot both trigger the freeze and end the slow motion.
    gun->magSize = 1;
    rig.ManualReload(*gun);
    rig.FireShots(1);

    EXPECT_FALSE(TimeManager::inSlowMo);
    EXPECT_FALSE(rig.timeManager->IsFreezing());
    EXPECT_FLOAT_EQ(rig.TimeScale(), 1.0f);
    // Steps past the half second the freeze would have taken, to show that no late end of it
    // changes the scale.
    rig.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 1.0f);

    // With no cooldown the next slow motion freezes on its shots again.
    EXPECT_EQ(rig.events.Count("OnEndCD"), 1);
    rig.ManualReload(*gun);
    rig.FireShots(1);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 1.0f); // its single bullet ended it again
    // With two rounds the first shot leaves one in the magazine, so slow motion goes on and the
    // freeze can be seen.
    gun->magSize = 2;
    rig.ManualReload(*gun);
    rig.FireShots(1);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.0f);
}

TEST_F(TimeManagerTest, ReloadDuringTheCooldownDoesNothingUntilTwentyRealSecondsPassed)
{
    gun->magSize = 1;
    rig.ManualReload(*gun);
    rig.FireShots(1);
    ASSERT_TRUE(TimeManager::inCoolDown);
    EXPECT_EQ(rig.events.Count("OnStartCD"), 1);

    rig.StepSeconds(19.9f);
    // At 19.9 s the reload is refused as a whole: no slow motion, no special magazine and no
    // second OnManualReload. The count of 1 is the reload that opened the test.
    rig.ManualReload(*gun);
    EXPECT_FALSE(TimeManager::inSlowMo);
    EXPECT_FALSE(gun->Magazine().SpecialMagIn());
    EXPECT_EQ(rig.events.Count("OnManualReload"), 1);

    rig.StepSeconds(0.2f);
    EXPECT_FALSE(TimeManager::inCoolDown);
    EXPECT_EQ(rig.events.Count("OnEndCD"), 1);
    rig.ManualReload(*gun);
    EXPECT_TRUE(TimeManager::inSlowMo);
}

TEST_F(TimeManagerTest, TheCooldownCountsRealSecondsAtAnyTimeScale)
{
    gun->magSize = 1;
    rig.ManualReload(*gun);
    rig.FireShots(1);
    // Pausing at scale 0 stops the game clock, so a cooldown counted in scaled time would not move
    // at all in the 20.1 s below.
    rig.timeManager->PauseGame(0.0f);
    const double pausedAt = world.time.time;

    rig.StepSeconds(20.1f);
    EXPECT_FALSE(TimeManager::inCoolDown);
    EXPECT_EQ(world.time.time, pausedAt);
}

TEST_F(TimeManagerTest, PauseInSlowMotionThenResumeGivesNormalTimeWithoutCooldown)
{
    rig.ManualReload(*gun);
    rig.timeManager->PauseGame(0.0f);
    EXPECT_TRUE(TimeManager::isPause);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.0f);
    // The weapon frame time follows the pause as well: zero while paused, one normal frame again
    // after the resume.
    EXPECT_FLOAT_EQ(TimeManager::weaponDeltaTime, 0.0f);

    rig.StepSeconds(1.0f);
    rig.timeManager->ResumeGame();

    EXPECT_FALSE(TimeManager::isPause);
    EXPECT_FALSE(TimeManager::inSlowMo);
    EXPECT_FALSE(TimeManager::inCoolDown);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(TimeManager::weaponDeltaTime, kFrame);
    EXPECT_EQ(rig.events.Count("OnEndSlowMo"), 1);
    EXPECT_EQ(rig.events.Count("OnResumeGame"), 1);
    // Leaving slow motion through a resume raises OnEndSlowMo but starts no cooldown, unlike
    // spending the magazine.
    EXPECT_EQ(rig.events.Count("OnStartCD"), 0);
}

TEST_F(TimeManagerTest, APauseOpenedDuringAShotFreezeKeepsItsScale)
{
    rig.ManualReload(*gun);
    rig.FireShots(1);
    rig.StepSeconds(0.1f);
    // The pause arrives through the UI's signal with 0.4 s of the freeze left. The second stepped
    // below runs past that point, where the freeze's end must not put 0.05 over the pause's 0.
    slowfire::UIManager::OnPause.Raise(0.0f);

    rig.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.0f);
    EXPECT_FALSE(rig.timeManager->IsFreezing());

    rig.timeManager->ResumeGame();
    EXPECT_FLOAT_EQ(rig.TimeScale(), 1.0f);
}

TEST_F(TimeManagerTest, PauseForALevelEndRunsAtItsOwnScaleUntilResumed)
{
    rig.timeManager->PauseGame(0.25f);
    rig.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.25f);
    // One real second at 0.25 adds 0.25 to the clock, on top of the 1/60 already there.
    EXPECT_NEAR(world.time.time, 0.25 + kFrame, 1e-4); // the gun's first frame ran at 1

    rig.timeManager->ResumeGame();
    EXPECT_FLOAT_EQ(rig.TimeScale(), 1.0f);
}

TEST_F(TimeManagerTest, ASecondReloadInSlowMotionChangesNothing)
{
    rig.ManualReload(*gun);
    rig.timeManager->DoSlowMotion();
    rig.FireShots(1);

    EXPECT_EQ(rig.events.Count("OnUseSlowMo"), 1);
    // One subscriber means that the second DoSlowMotion did not subscribe again.
    EXPECT_EQ(Weapon::OnTriggerStopTime.Count(), 1);
}

TEST_F(TimeManagerTest, ResumingEndsTheStopTimeSubscriptionWithTheSlowMotion)
{
    rig.ManualReload(*gun);
    rig.timeManager->PauseGame(0.0f);
    rig.timeManager->ResumeGame();
    // With the subscription gone, a shot fired after the resume has nothing left to freeze the
    // clock.
    EXPECT_EQ(Weapon::OnTriggerStopTime.Count(), 0);

    rig.FireShots(1); // the magazine survived the resume: a shot outside slow motion freezes nothing
    EXPECT_FLOAT_EQ(rig.TimeScale(), 1.0f);
}

// The same scene with the bullet-stop ability already acquired. SetUp runs after the members are
// built, so the rig's time manager exists by then.
class BulletStopAbilityEventsTest : public TimeManagerTest {
protected:
    void SetUp() override { rig.timeManager->AcquireAbility(); }
};

TEST_F(BulletStopAbilityEventsTest, FireOnceAndReportTheEndOneRealSecondLater)
{
    slowfire::HoldOverdrive::OnHold.Raise();
    // Compares the start of the log, so order counts: the ability's two events come before
    // OnUseSlowMo. Nothing may be logged during setup, and at least three entries must exist for
    // the range to be valid.
    const std::vector<std::string> firstThree(rig.events.raised.begin(), rig.events.raised.begin() + 3);
    EXPECT_EQ(firstThree, (std::vector<std::string>{"OnBeforeAbilityActivation", "OnActivateAbility", "OnUseSlowMo"}));
    EXPECT_EQ(rig.events.Count("OnActivateAbility"), 1);

    rig.StepSeconds(0.95f);
    EXPECT_EQ(rig.events.Count("OnFinishAbilityActivation"), 0);
    rig.StepSeconds(0.1f);
    EXPECT_EQ(rig.events.Count("OnFinishAbilityActivation"), 1);
}

TEST_F(BulletStopAbilityEventsTest, FireAgainOnlyAfterACooldown)
{
    assets.unlockSlowMoCoolDown.RuntimeValue = 1;
    gun->magSize = 1;
    rig.ManualReload(*gun);
    rig.FireShots(1);
    // This slow motion follows the first without a cooldown, so the activation count stays at 1.
    rig.ManualReload(*gun);
    EXPECT_EQ(rig.events.Count("OnActivateAbility"), 1);

    rig.FireShots(1);
    // Back to 0, so the next slow motion ends in a real cooldown. The final count of 2 also shows
    // that the reload just below activated nothing, and that the one after the 20.1 s did.
    assets.unlockSlowMoCoolDown.RuntimeValue = 0;
    rig.ManualReload(*gun);
    rig.FireShots(1);
    rig.StepSeconds(20.1f);
    rig.ManualReload(*gun);
    EXPECT_EQ(rig.events.Count("OnActivateAbility"), 2);
}

TEST_F(BulletStopAbilityEventsTest, ResetAbilityHidesTheIconAndTheNextSlowMotionOpensNoField)
{
    world.BeginBuild();
    auto* abilities = world.CreateGameObject("Abilities")->AddComponent<slowfire::AbilityManager>();
    abilities->abilityIcon = world.CreateGameObject("icon")->AddComponent<engine::Image>();
    world.EndBuild();
    abilities->EnableAbility();

    // The restart signal takes the ability from the time manager and hides the icon; slow motion
    // itself still works without it.
    slowfire::GameManager::onRestartGame.Raise();
    EXPECT_FALSE(rig.timeManager->HasBulletStopAbility());
    EXPECT_FALSE(abilities->abilityIcon->gameObject().activeSelf());
    rig.ManualReload(*gun);
    EXPECT_EQ(rig.events.Count("OnActivateAbility"), 0);
}

TEST_F(BulletStopAbilityEventsTest, TheAbilityTakenAgainAfterARestartFiresAgain)
{
    assets.unlockSlowMoCoolDown.RuntimeValue = 1;
    gun->magSize = 1;
    rig.ManualReload(*gun);
    rig.FireShots(1);
    ASSERT_EQ(rig.events.Count("OnActivateAbility"), 1);

    slowfire::GameManager::onGameLoaded.Raise();
    // No cooldown has passed since the first activation, so it is the loaded game plus the new
    // acquisition that lets the ability fire again.
    rig.timeManager->AcquireAbility();
    rig.ManualReload(*gun);
    EXPECT_EQ(rig.events.Count("OnActivateAbility"), 2);
}

TEST(TimeManagerInstanceTest, ASecondTimeManagerDestroysItselfAndAnswersNothing)
{
    engine::World world;
    auto* first = world.CreateGameObject("first")->AddComponent<TimeManager>();
    world.CreateGameObject("second")->AddComponent<TimeManager>();
    world.Step(kFrame);

    EXPECT_EQ(TimeManager::Instance(), first);
    // A single subscriber to the reload signal shows that the second manager is not listening
    // alongside the first.
    EXPECT_EQ(Weapon::OnManualReload.Count(), 1);
}

} // namespace
