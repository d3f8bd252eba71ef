/*
 * Tests the reload that a hold of the weapon button starts. OnHold starts the reload and slow
 * motion, the end of the reload clip fills the special magazine, and the last bullet, a weapon
 * change or putting the gun away ends it. One suite checks when the reserve allows the reload, a
 * fixture follows a gun with three bullets through these states, and the last test covers a pair
 * of guns. Results are read from the magazine, the animator, the displayed values and the events
 * the rig counts.
 */
#include "support/rig/GunRig.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "time/HoldOverdrive.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

using slowfire::HoldOverdrive;
using slowfire::TimeManager;
using slowfire::Weapon;
using testing_support::GunAssets;
using testing_support::GunRig;

namespace {

struct ReserveCase {
    const char* name;
    float reserve;
    float ammoCost;
    bool accepted;
    float reloadSpeed; // of the gun's animator while it reloads
};

class ManualReloadReserveTest : public testing::TestWithParam<ReserveCase> {};

TEST_P(ManualReloadReserveTest, AFullMagazineMustBeCoveredUnlessTheGunIsFree)
{
    GunAssets assets;
    engine::World world;
    GunRig rig{world, assets, GunRig::TimeScene(GetParam().reserve)};
    Weapon* gun = rig.AddReadyGun(slowfire::WeaponType::AR, [](Weapon& w) { w.defaultAmmoCost = GetParam().ammoCost; });
    int noAmmo = 0;
    slowfire::AmmoManager::OnNoAmmo.Add(&rig, [counter = &noAmmo] { ++*counter; });

    // Raising the event stands in for a real hold. The gun accepts or refuses within this call, so
    // the checks below need no step of the world.
    HoldOverdrive::OnHold.Raise();

    EXPECT_EQ(gun->Magazine().IsReloading(), GetParam().accepted);
    EXPECT_EQ(TimeManager::inSlowMo, GetParam().accepted);
    EXPECT_EQ(noAmmo, GetParam().accepted ? 0 : 1);
    EXPECT_FLOAT_EQ(gun->animator->speed, GetParam().reloadSpeed);
    EXPECT_EQ(gun->animator->IsInState(gun->RELOAD_ANIMATION), GetParam().accepted);
    // The event is static and its handler points at the local noAmmo, so it has to be removed
    // before the test returns.
    slowfire::AmmoManager::OnNoAmmo.RemoveAll(&rig);
}

// At a cost of 1 the full magazine needs 30: a reserve of 29 is refused with one OnNoAmmo and
// leaves the animator at speed 1, while exactly 30 is enough. A cost of 0 needs nothing, so even
// an empty reserve passes, and that gun reloads at speed 5 instead of 8.
INSTANTIATE_TEST_SUITE_P(Reserves, ManualReloadReserveTest,
                         testing::Values(ReserveCase{"ShortByOne", 29.0f, 1.0f, false, 1.0f},
                                         ReserveCase{"Exact", 30.0f, 1.0f, true, 8.0f},
                                         ReserveCase{"FreeGunEmptyReserve", 0.0f, 0.0f, true, 5.0f}),
                         [](const testing::TestParamInfo<ReserveCase>& info) { return std::string(info.param.name); });

class SpecialMagazineTest : public testing::Test {
protected:
    // Members are made in this order and destroyed in reverse: the rig needs the world and the
    // assets, the gun needs the rig, and the assets outlive the world.
    GunAssets assets;
    engine::World world;
    GunRig rig{world, assets, GunRig::TimeScene()};
    Weapon* gun = rig.AddReadyGun(slowfire::WeaponType::AR, [](Weapon& w) {
        w.defaultAmmoCost = 2.0f;
        w.magSize = 3;
    });
    // Neither a cost nor a bullet count is negative, so -1 shows that no update has arrived yet.
    float shownCost = -1.0f;
    float shownMagazine = -1.0f;

    void SetUp() override
    {
        rig.ammo->updateAmmoCost.Add(this, [test = this](float value) { test->shownCost = value; });
        rig.ammo->updateAmmoCount.Add(this, [test = this](float value) { test->shownMagazine = value; });
    }

    // A hold whose reload clip ends in normal time: a pause and a resume end slow motion first.
    void ReloadOutsideSlowMotion()
    {
        HoldOverdrive::OnHold.Raise();
        rig.timeManager->PauseGame(0.0f);
        rig.timeManager->ResumeGame();
        // Even at speed 1 the clip of 0.4 s ends within this time, now that the time scale is back
        // to normal.
        rig.StepSeconds(0.5f);
    }
};

TEST_F(SpecialMagazineTest, TheReloadClipFillsTheMagazineInSlowMotionAndItsLastShotEndsIt)
{
    HoldOverdrive::OnHold.Raise();
    // The display empties at once, while the price shown becomes 2 * 5 = 10. That is not the price
    // charged: a shot in slow motion costs 2 * 8 = 16.
    EXPECT_FLOAT_EQ(shownMagazine, 0.0f);
    EXPECT_FLOAT_EQ(shownCost, 10.0f); // the display's factor 5
    EXPECT_TRUE(gun->Magazine().SpecialMagIn());

    // The two waits stand on either side of the clip's end at one second: still reloading at 0.9
    // s, finished at 1.05 s.
    rig.StepSeconds(0.9f);
    EXPECT_TRUE(gun->Magazine().IsReloading()); // the clip is 0.4 s at speed 8 and scale 0.05: one real second
    rig.StepSeconds(0.15f);
    EXPECT_FALSE(gun->Magazine().IsReloading());
    EXPECT_EQ(gun->Magazine().BulletInMag(), 3);
    EXPECT_FLOAT_EQ(shownMagazine, 3.0f);
    EXPECT_FLOAT_EQ(gun->animator->speed, 1.0f);

    // The three shots cost 16 + 16 + 2 = 34. The third one empties the magazine, which ends slow
    // motion before that shot is charged.
    const float reserveBefore = rig.ammo->totalAmmo;
    rig.FireShots(3);
    EXPECT_EQ(rig.events.Count("OnFinishSpecialMag"), 1);
    EXPECT_FALSE(gun->Magazine().SpecialMagIn());
    EXPECT_EQ(gun->Magazine().BulletInMag(), 0);
    EXPECT_FLOAT_EQ(shownCost, 2.0f);
    EXPECT_FALSE(TimeManager::inSlowMo);
    // Two shots at eight times the cost in slow motion; the last one already in normal time.
    EXPECT_FLOAT_EQ(reserveBefore - rig.ammo->totalAmmo, 2 * 16.0f + 2.0f);
}

TEST_F(SpecialMagazineTest, SwitchingAwayDuringTheReloadEndsSlowMotionAtOnceWithAnEmptyMagazine)
{
    HoldOverdrive::OnHold.Raise();
    // Half of the clip's one real second, so the gun is still reloading when it is changed.
    rig.StepSeconds(0.5f);

    gun->ChangeWeapon();

    EXPECT_EQ(rig.events.Count("OnFinishSpecialMag"), 1);
    EXPECT_FALSE(TimeManager::inSlowMo);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 1.0f);
    EXPECT_FALSE(gun->Magazine().IsReloading());
    EXPECT_FALSE(gun->Magazine().SpecialMagIn());
    rig.StepSeconds(1.0f); // the clip's end still comes: outside slow motion it loads nothing
    EXPECT_EQ(gun->Magazine().BulletInMag(), 0);
}

TEST_F(SpecialMagazineTest, PuttingTheGunAwayWithBulletsLeftEndsSlowMotionToo)
{
    // Unlike the test above, the reload has finished here and the magazine holds three bullets.
    // Putting the gun away throws them out and raises the finish event once.
    rig.ManualReload(*gun);
    gun->gameObject().SetActive(false);

    EXPECT_EQ(rig.events.Count("OnFinishSpecialMag"), 1);
    EXPECT_FALSE(TimeManager::inSlowMo);
    EXPECT_EQ(gun->Magazine().BulletInMag(), 0);
}

TEST_F(SpecialMagazineTest, AReloadEndingOutsideSlowMotionLeavesTheMagazineArmedButEmpty)
{
    ReloadOutsideSlowMotion();

    EXPECT_FALSE(gun->Magazine().IsReloading());
    EXPECT_TRUE(gun->Magazine().SpecialMagIn());
    EXPECT_EQ(gun->Magazine().BulletInMag(), 0);
    // An armed magazine has to be closed even when it never held a bullet, so the change still
    // raises the finish event.
    gun->ChangeWeapon();
    EXPECT_EQ(rig.events.Count("OnFinishSpecialMag"), 1);
}

// Armed but empty is no jam: the gun fires from the reserve as before, and the next hold
// reloads it into slow motion.
TEST_F(SpecialMagazineTest, AnArmedButEmptyGunFiresFromTheReserveAndTheNextHoldReloadsIt)
{
    ReloadOutsideSlowMotion();
    ASSERT_TRUE(gun->Magazine().SpecialMagIn());
    ASSERT_EQ(gun->Magazine().BulletInMag(), 0);

    const float reserveBefore = rig.ammo->totalAmmo;
    // The limit of 120 frames turns a jam into a wrong count below. Three shots at the normal
    // price cost 3 * 2 = 6, as slow motion is over.
    rig.FireShots(3, 120);
    EXPECT_EQ(rig.shotsFired, 3);
    EXPECT_FLOAT_EQ(reserveBefore - rig.ammo->totalAmmo, 3 * 2.0f);

    rig.ManualReload(*gun);
    EXPECT_TRUE(TimeManager::inSlowMo);
    EXPECT_EQ(gun->Magazine().BulletInMag(), 3);
}

TEST_F(SpecialMagazineTest, ReloadingTwiceIsRefused)
{
    HoldOverdrive::OnHold.Raise();
    // Ending slow motion first shows that the running reload alone is enough to refuse the second
    // hold.
    rig.timeManager->PauseGame(0.0f);
    rig.timeManager->ResumeGame();
    HoldOverdrive::OnHold.Raise(); // still reloading, though slow motion is over

    EXPECT_EQ(rig.events.Count("OnManualReload"), 1);
}

TEST_F(SpecialMagazineTest, TheTutorialUnloadGivesOneBullet)
{
    float shown = -1.0f;
    rig.ammo->updateAmmoCount.Add(&shown, [target = &shown](float value) { *target = value; });
    HoldOverdrive::OnHold.Raise();
    ASSERT_TRUE(gun->Magazine().IsReloading());

    // This breaks off the reload, yet the magazine ends with one bullet, neither empty nor at its
    // full three. The display is told as well.
    gun->UnloadWeapon();

    EXPECT_FALSE(gun->Magazine().IsReloading());
    EXPECT_EQ(gun->Magazine().BulletInMag(), 1);
    EXPECT_FLOAT_EQ(shown, 1.0f);
}

TEST(AkimboReloadTest, OnlyTheSecondGunOfAPairStartsSlowMotion)
{
    GunAssets assets;
    engine::World world;
    GunRig rig{world, assets, GunRig::TimeScene()};
    Weapon* main = rig.AddReadyGun();
    Weapon* second = rig.AddReadyGun();
    rig.Pair(*main, *second);

    // Both guns hear the same hold and both reload, but the event is raised once, so slow motion
    // is not started twice.
    HoldOverdrive::OnHold.Raise();

    EXPECT_EQ(rig.events.Count("OnManualReload"), 1);
    EXPECT_TRUE(main->Magazine().IsReloading());
    EXPECT_TRUE(second->Magazine().IsReloading());
    EXPECT_TRUE(TimeManager::inSlowMo);
}

} // namespace
