/*
 * Drives the magazine, durability, akimbo timing and spread classes directly, with no world or
 * game objects around them. Each test starts from a fresh object and makes a sequence of calls,
 * checking the state as it goes. The checks build on the calls before them, so reordering steps
 * changes what is tested. The durability stages are table-driven, one expected result per shot.
 */
#include "weapons/AkimboTiming.h"
#include "weapons/WeaponDurability.h"
#include "weapons/WeaponMagazine.h"
#include "weapons/WeaponSpread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using slowfire::AkimboTiming;
using slowfire::WeaponDurability;
using slowfire::WeaponMagazine;
using slowfire::WeaponSpread;

namespace {

struct MagazineState {
    bool isReloading;
    bool specialMagIn;
    int bulletInMag;
};

// EXPECT rather than ASSERT, so one run reports each mismatched field. Failures point at these
// lines, not the caller, so the name tells which step broke.
void ExpectState(const WeaponMagazine& magazine, MagazineState expected, const char* name)
{
    EXPECT_EQ(magazine.IsReloading(), expected.isReloading) << name;
    EXPECT_EQ(magazine.SpecialMagIn(), expected.specialMagIn) << name;
    EXPECT_EQ(magazine.BulletInMag(), expected.bulletInMag) << name;
}

// The special magazine's states: normal, reloading, loaded, armed-empty.
TEST(WeaponMagazineTest, GoesThroughTheStatesOfTheSpecialMagazine)
{
    WeaponMagazine magazine;
    ExpectState(magazine, {false, false, 0}, "normal");
    magazine.StartReload();
    ExpectState(magazine, {true, true, 0}, "reloading");
    magazine.FinishReload(true, 2);
    ExpectState(magazine, {false, true, 2}, "loaded");
    // Two bullets were loaded: the first use returns false, the second returns true and also
    // clears the special magazine.
    EXPECT_FALSE(magazine.UseBullet());
    EXPECT_TRUE(magazine.UseBullet()) << "the last bullet ends the special magazine";
    ExpectState(magazine, {false, false, 0}, "normal again");
    EXPECT_FALSE(magazine.UseBullet()) << "an empty magazine gives nothing";

    magazine.StartReload();
    // With false the count of 2 is ignored: the magazine stays in with no bullets, until
    // EndSpecialMagazine clears it.
    magazine.FinishReload(false, 2);
    ExpectState(magazine, {false, true, 0}, "armed-empty");
    magazine.EndSpecialMagazine();
    ExpectState(magazine, {false, false, 0}, "switched away");
}

struct WearCase {
    const char* name;
    float defaultDurabilty;
    // The length of this list also sets how many shots the test fires.
    std::vector<WeaponDurability::Stage> stages; // one per shot
};

class WeaponDurabilityTest : public testing::TestWithParam<WearCase> {};

TEST_P(WeaponDurabilityTest, EachStageIsEnteredOnceAtItsShot)
{
    WeaponDurability durability;
    durability.Start(GetParam().defaultDurabilty);
    // Wear reports a stage on the shot that enters it and Unchanged otherwise. With 8 points, shot
    // 6 gives Low, shot 8 Spent and shot 9 Unchanged again.
    for (size_t shot = 0; shot < GetParam().stages.size(); ++shot)
        EXPECT_EQ(durability.Wear(GetParam().defaultDurabilty), GetParam().stages[shot]) << "shot " << shot + 1;
}

using Stage = WeaponDurability::Stage;
INSTANTIATE_TEST_SUITE_P(
    Guns, WeaponDurabilityTest,
    testing::Values(WearCase{"EightPoints", 8.0f,
                             {Stage::Unchanged, Stage::Unchanged, Stage::Unchanged, Stage::Unchanged, Stage::Unchanged,
                              Stage::Low, Stage::Unchanged, Stage::Spent, Stage::Unchanged}},
                    // Spent at once; a shot fired before the drop still turns it low.
                    WearCase{"TwoPoints", 2.0f, {Stage::Unchanged, Stage::Spent, Stage::Low, Stage::Unchanged}}),
    [](const testing::TestParamInfo<WearCase>& info) { return std::string(info.param.name); });

TEST(WeaponDurabilityTest, SwitchingIsLockedFromSpentUntilTheDrop)
{
    WeaponDurability durability;
    // One point makes the first shot the spending one, so the lock appears after a single Wear.
    durability.Start(1.0f);
    EXPECT_TRUE(durability.CanSwap());
    durability.Wear(1.0f);
    EXPECT_FALSE(durability.CanSwap());
    durability.AllowSwap();
    EXPECT_TRUE(durability.CanSwap());
}

TEST(AkimboTimingTest, TheSecondGunOpensABurstHalfAPeriodLate)
{
    AkimboTiming timing;
    timing.SetAkimboIndex(AkimboTiming::kSecondGun);
    EXPECT_EQ(timing.HudSlot(), 1);
    EXPECT_FALSE(timing.SecondGunReady(0.2f)) << "the burst opens with the offset";
    EXPECT_TRUE(timing.IsFiring());
    // Half of the 0.2 period is 0.1, so two steps of 0.05 use up the offset: still waiting after
    // the first, due after the second.
    timing.CountDown(0.05f, 0.05f);
    EXPECT_FALSE(timing.SecondGunReady(0.2f));
    timing.CountDown(0.05f, 0.05f);
    EXPECT_TRUE(timing.SecondGunReady(0.2f));
    EXPECT_TRUE(timing.ShotDue());
    timing.ScheduleNextShot(0.2f);
    EXPECT_FALSE(timing.ShotDue());
}

TEST(WeaponSpreadTest, AutomaticFirePausesFromTheMaximumUntilBackAtTheMinimum)
{
    WeaponSpread spread;
    spread.Reset(1.0f, 2.0f, -1.0f);
    spread.SetDefaultMaxSpread(5.0f);
    // Starting at 1, two shots growing by 2 reach exactly the maximum of 5. Growing alone doesn't
    // set the recoil pause; the next Recover does.
    spread.Grow(1.0f, 5.0f);
    spread.Grow(1.0f, 5.0f);
    EXPECT_FLOAT_EQ(spread.CurSpreadAngle(), 5.0f);
    EXPECT_FALSE(spread.ControlRecoilAuto());

    EXPECT_TRUE(spread.Recover(true, true, 1.0f, 5.0f, 1.0f)) << "at the maximum, even while firing";
    EXPECT_TRUE(spread.ControlRecoilAuto());
    // Each call takes off 1, so four calls bring 5 down to 1. The pause holds in between and
    // clears on reaching the minimum.
    EXPECT_TRUE(spread.Recover(true, true, 1.0f, 5.0f, 1.0f));
    EXPECT_TRUE(spread.Recover(true, true, 1.0f, 5.0f, 1.0f));
    EXPECT_TRUE(spread.Recover(true, true, 1.0f, 5.0f, 1.0f));
    EXPECT_FLOAT_EQ(spread.CurSpreadAngle(), 1.0f);
    EXPECT_FALSE(spread.ControlRecoilAuto());
    EXPECT_FALSE(spread.Recover(false, false, 1.0f, 5.0f, 1.0f)) << "at rest nothing recovers";
}

} // namespace
