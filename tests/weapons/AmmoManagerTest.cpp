/*
 * Tests the ammunition reserve: what shots cost, how drops, restarts and perks fill it, and how it
 * starts from a save. The first tests use a bare manager in a world of its own; the others use a
 * full gun rig, so that shots, slow motion and perks reach the reserve through the game's own
 * events. Besides the total itself they check its two outputs, the shared ammoLeft variable and
 * the updateAmmo event that feeds the HUD. Writing totalAmmo directly changes neither output, and
 * several tests depend on that.
 */
#include "support/rig/GunRig.h"

#include "flow/GameManager.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "time/TimeManager.h"
#include "ui/PlayerAmmoBar.h"
#include "weapons/AmmoManager.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace testing_support;
using slowfire::AmmoManager;
using slowfire::PlayerPerks;
using slowfire::Weapon;

namespace {

// Counts raises of an event through a member function bound to this object.
struct Counter {
    int count = 0;
    void Count() { ++count; }
};

// One shot of cost 1 and the reserve it leaves. In slow motion the cost is 8, so 30 becomes 22,
// while 7 cannot cover it and stays 7.
struct UseCase {
    const char* name;
    float reserve;
    bool slowMotion;
    float expectedLeft;
};

class AmmoUse : public ::testing::TestWithParam<UseCase> {
protected:
    engine::World world;
};

TEST_P(AmmoUse, ShotCostIsEightfoldInSlowMotionAndNotTakenWhenTheReserveCannotCoverIt)
{
    world.BeginBuild();
    auto* ammo = world.CreateGameObject("AmmoManager")->AddComponent<slowfire::AmmoManager>();
    // Set before EndBuild because the manager fills its reserve from this when it wakes.
    ammo->maxAmmo = GetParam().reserve;
    world.EndBuild();
    // The flag is static and no time manager exists here to set it, so each case writes it, false
    // included.
    slowfire::TimeManager::inSlowMo = GetParam().slowMotion;

    ammo->UseAmmo(1.0f);

    EXPECT_FLOAT_EQ(ammo->totalAmmo, GetParam().expectedLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, AmmoUse,
                         ::testing::Values(UseCase{"Normal", 30.0f, false, 29.0f},
                                           UseCase{"SlowMotion", 30.0f, true, 22.0f},
                                           UseCase{"SlowMotionWithSevenLeft", 7.0f, true, 7.0f},
                                           UseCase{"NormalWithSevenLeft", 7.0f, false, 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AmmoManagerTest, ReserveThatCannotCoverACostSaysNoAmmo)
{
    engine::World world;
    world.BeginBuild();
    auto* ammo = world.CreateGameObject("AmmoManager")->AddComponent<slowfire::AmmoManager>();
    ammo->maxAmmo = 2.0f;
    world.EndBuild();
    Counter noAmmo;
    slowfire::AmmoManager::OnNoAmmo.Add(&noAmmo, &Counter::Count);

    // A cost equal to the reserve is still covered and raises nothing; only the cost of 3 against
    // 2 does.
    EXPECT_TRUE(ammo->CanUseAmmo(2.0f));
    EXPECT_FALSE(ammo->CanUseAmmo(3.0f));
    EXPECT_EQ(noAmmo.count, 1);
}

} // namespace

namespace {

// What the reserve bar was last told.
struct ReserveReport {
    // Starts at -1, which no real report in these tests gives, so a value that was never reported
    // stands out.
    float current = -1.0f, maximum = -1.0f, added = -1.0f;
    int raises = 0;
};

class AmmoReserveTest : public testing::Test {
protected:
    // The order of these members matters: the rig is built from the assets and the world, so both
    // must exist before it and outlive it.
    GunAssets assets;
    engine::World world;
    GunRig rig{world, assets};
    ReserveReport report;

    // Builds the inventory with the given reserve, then starts recording. The recorder is added
    // last, so it does not hear reports raised during the build; anything the build reads, such as
    // saves and perks, must be set before this call.
    void Build(float reserve = 1000.0f)
    {
        rig.BuildInventory({kPistol, kRifle}, reserve); // holds the rifle, one per shot
        rig.ammo->updateAmmo.Add(&report, [r = &report](float current, float maximum, float added) {
            r->current = current;
            r->maximum = maximum;
            r->added = added;
            ++r->raises;
        });
    }
    void EnterSlowMotion()
    {
        // Slow motion is entered as in play, by the manual reload event that the time manager
        // answers, not by writing the flag.
        Weapon::OnManualReload.Raise();
        ASSERT_TRUE(slowfire::TimeManager::inSlowMo);
    }
    void LeaveSlowMotion()
    {
        Weapon::OnFinishSpecialMag.Raise();
        // The end of the magazine does not clear the flag at once, so the rig is stepped past the
        // freeze before it is checked.
        rig.StepSeconds(0.6f); // the last shot's freeze
        ASSERT_FALSE(slowfire::TimeManager::inSlowMo);
    }
};

TEST_F(AmmoReserveTest, EachShotTakesItsCostAndEightTimesItInSlowMotion)
{
    Build(100.0f);
    // Three shots at cost 1 take 100 to 97; the two in slow motion then take 8 each, 97 - 16 = 81.
    rig.FireShots(3);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 97.0f);
    EXPECT_FLOAT_EQ(assets.ammoLeft.RuntimeValue, 97.0f);

    EnterSlowMotion();
    rig.FireShots(2);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 81.0f);
    EXPECT_FLOAT_EQ(report.current, 81.0f);
    EXPECT_FLOAT_EQ(report.maximum, 100.0f);
}

// The check is at the plain cost; the eightfold deduction is skipped when it cannot be covered.
TEST_F(AmmoReserveTest, InSlowMotionAReserveBelowEightTimesTheCostStillFiresAndKeepsItsAmmunition)
{
    Build(100.0f);
    EnterSlowMotion();
    // Written after slow motion has begun. 7 covers the plain cost of 1, so the gun fires, but not
    // the cost of 8, so nothing is taken.
    rig.ammo->totalAmmo = 7.0f;
    const int shotsBefore = rig.shotsFired;

    rig.FireShots(1);
    EXPECT_EQ(rig.shotsFired, shotsBefore + 1);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 7.0f);

    LeaveSlowMotion();
    // Back at normal speed the same 7 pays the plain cost and becomes 6.
    rig.FireShots(1);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 6.0f);
}

TEST_F(AmmoReserveTest, OnlyTheFiringCheckRaisesOnNoAmmo)
{
    Build(5.0f);
    int noAmmo = 0;
    AmmoManager::OnNoAmmo.Add(&noAmmo, [count = &noAmmo] { ++*count; });

    EXPECT_TRUE(rig.ammo->CanUseAmmo(5.0f));
    // The shop's check fails quietly; the firing check below, with the same 6 against a reserve of
    // 5, raises the event.
    EXPECT_FALSE(rig.ammo->CanBuy(6.0f));
    EXPECT_EQ(noAmmo, 0);
    EXPECT_FALSE(rig.ammo->CanUseAmmo(6.0f));
    EXPECT_EQ(noAmmo, 1);
    EXPECT_FALSE(rig.ammo->NeedAmmo(1.0f));
    // Brings the reserve from a full 5 down to 4, which turns the answer of NeedAmmo from false to
    // true.
    rig.ammo->UseAmmo(1.0f);
    EXPECT_TRUE(rig.ammo->NeedAmmo(0.0f));
    // The event is static and the counter is local, so the listener must be gone before the test
    // returns.
    AmmoManager::OnNoAmmo.RemoveAll(&noAmmo);
}

struct RefillCase {
    const char* name;
    bool inSlowMotion;
    float start;
    float expected;
};

class AmmoRefillTest : public AmmoReserveTest, public testing::WithParamInterface<RefillCase> {};

// A drop of 20 gives four times as much in slow motion, up to the capacity; the HUD is told 20.
TEST_P(AmmoRefillTest, ADropOfTwentyFillsTheReserve)
{
    Build(100.0f);
    if (GetParam().inSlowMotion)
        EnterSlowMotion();
    // Set directly, after slow motion has been entered, so the drop is added to exactly this
    // amount.
    rig.ammo->totalAmmo = GetParam().start;

    rig.ammo->AddAmmo(20.0f);

    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, GetParam().expected);
    EXPECT_FLOAT_EQ(assets.ammoLeft.RuntimeValue, GetParam().expected);
    EXPECT_FLOAT_EQ(report.current, GetParam().expected);
    EXPECT_FLOAT_EQ(report.added, 20.0f);
}

// Worked out: 10 + 20 = 30 outside and 10 + 80 = 90 in slow motion. 50 + 80 = 130 and 90 + 20 =
// 110 both stop at the capacity of 100.
INSTANTIATE_TEST_SUITE_P(Drops, AmmoRefillTest,
                         testing::Values(RefillCase{"Outside", false, 10.0f, 30.0f},
                                         RefillCase{"InSlowMotion", true, 10.0f, 90.0f},
                                         RefillCase{"InSlowMotionUpToTheCapacity", true, 50.0f, 100.0f},
                                         RefillCase{"OutsideUpToTheCapacity", false, 90.0f, 100.0f}),
                         [](const testing::TestParamInfo<RefillCase>& info) { return std::string(info.param.name); });

TEST_F(AmmoReserveTest, RestartAndReviveRefillTheReserve)
{
    Build(100.0f);
    rig.ammo->totalAmmo = 12.0f;
    // Restarting and continuing are separate events, so the reserve is lowered again before the
    // second one to show that each of them refills it.
    slowfire::GameManager::onRestartGame.Raise();
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 100.0f);
    EXPECT_FLOAT_EQ(report.current, 100.0f);

    rig.ammo->totalAmmo = 3.0f;
    slowfire::GameManager::onContinueGame.Raise();
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 100.0f);
    EXPECT_FLOAT_EQ(assets.ammoLeft.RuntimeValue, 100.0f);
}

TEST_F(AmmoReserveTest, TheReservePerkUnlockedInPlayAddsAHundredThenGrowsTheCapacity)
{
    Build(100.0f);
    rig.ammo->totalAmmo = 40.0f;
    // Order matters here: 40 + 100 = 140 is cut to the old capacity of 100, and only then does the
    // capacity become 200. Growing it first would leave 140.
    assets.perks.UnlockPerk(PlayerPerks::PerkType::AmmoReserve);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 100.0f); // clamped before the capacity grows
    EXPECT_FLOAT_EQ(rig.ammo->MaxAmmo(), 200.0f);
    EXPECT_FLOAT_EQ(report.maximum, 200.0f);

    slowfire::GameManager::onRestartGame.Raise(); // the refill takes the capacity back
    EXPECT_FLOAT_EQ(rig.ammo->MaxAmmo(), 100.0f);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 100.0f);
}

TEST_F(AmmoReserveTest, TheReservePerkOwnedAtTheStartGrowsTheCapacityOnTheFirstFrame)
{
    // Unlocked before the build, so the perk is found when the rig starts and not heard as an
    // event. The capacity doubles to 200, but the reserve starts at the plain 100 and
    // defaultMaxAmmo keeps the original value.
    assets.perks.UnlockPerk(PlayerPerks::PerkType::AmmoReserve);
    Build(100.0f);
    EXPECT_FLOAT_EQ(rig.ammo->MaxAmmo(), 200.0f);
    EXPECT_FLOAT_EQ(rig.ammo->defaultMaxAmmo, 100.0f);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 100.0f);
}

TEST_F(AmmoReserveTest, OtherPerksLeaveTheReserveAlone)
{
    Build(100.0f);
    rig.ammo->totalAmmo = 40.0f;
    assets.perks.UnlockPerk(PlayerPerks::PerkType::FastAR);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 40.0f);
    EXPECT_FLOAT_EQ(rig.ammo->MaxAmmo(), 100.0f);
}

// A saved amount, the reserve the run should start with, and whether a warning is expected.
struct SavedAmmoCase {
    const char* name;
    float saved;
    float start;
    bool warned;
};

class SavedAmmoTest : public AmmoReserveTest, public testing::WithParamInterface<SavedAmmoCase> {};

TEST_P(SavedAmmoTest, TheRunStartsWithTheSavedReserveOrAFullOne)
{
    engine::LogCapture log;
    // Must be set before Build, as the reserve reads the save while it starts.
    assets.save.savedTotalAmmo = GetParam().saved;
    Build(100.0f);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, GetParam().start);
    EXPECT_FLOAT_EQ(assets.ammoLeft.RuntimeValue, GetParam().start);
    EXPECT_EQ(log.Contains("the reserve starts full"), GetParam().warned);
}

// -1 stands for nothing saved and gives a full reserve without a warning. Another negative value,
// NaN or infinity also gives a full one but is logged. 0 is a valid save and starts the run empty.
INSTANTIATE_TEST_SUITE_P(
    Saves, SavedAmmoTest,
    testing::Values(SavedAmmoCase{"NoneSaved", -1.0f, 100.0f, false}, SavedAmmoCase{"MinusFive", -5.0f, 100.0f, true},
                    SavedAmmoCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 100.0f, true},
                    SavedAmmoCase{"Infinite", std::numeric_limits<float>::infinity(), 100.0f, true},
                    SavedAmmoCase{"Empty", 0.0f, 0.0f, false}, SavedAmmoCase{"Some", 37.5f, 37.5f, false}),
    [](const testing::TestParamInfo<SavedAmmoCase>& info) { return std::string(info.param.name); });

TEST_F(AmmoReserveTest, TheHudBarFollowsTheReserveFromTheFirstFrame)
{
    // The bar is built before the reserve so that it is already listening when the first amount is
    // reported; the counter then reads 200 before any shot.
    world.BeginBuild();
    engine::GameObject* barObject = world.CreateGameObject("AmmoBar");
    auto* bar = barObject->AddComponent<slowfire::PlayerAmmoBar>();
    auto* fill = barObject->AddComponent<engine::Image>();
    auto* counter = world.CreateGameObject("Counter")->AddComponent<engine::Text>();
    bar->bar = fill;
    bar->counter = counter;
    world.EndBuild();
    Build(200.0f);

    EXPECT_EQ(counter->text, "200");
    rig.ammo->UseAmmo(50.0f);
    // 200 - 50 = 150, and 150 of 200 is 0.75.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
}

} // namespace

namespace {

TEST_F(AmmoReserveTest, ASecondReserveGoesAndTheFirstKeepsItsAmmunition)
{
    Build(100.0f);
    // Written directly, so the shared variable still holds 100. If the second reserve wrote to it
    // on waking, the 100 checked below would be replaced by that reserve's own amount.
    rig.ammo->totalAmmo = 42.0f;
    const int raisesBefore = report.raises;
    engine::GameObject* copy = world.CreateGameObject("AmmoManager (copy)");
    const engine::Handle<engine::GameObject> copyHandle(copy); // the copy is freed in the step
    auto* second = copy->AddComponent<AmmoManager>();
    second->maxAmmo = 5.0f;
    second->savedAmmoLeft = &assets.ammoLeft; // a second game scene shares the assets
    world.Step(1.0f / 60.0f);

    EXPECT_FALSE(copyHandle);
    EXPECT_EQ(AmmoManager::Instance(), rig.ammo);
    EXPECT_FLOAT_EQ(assets.ammoLeft.RuntimeValue, 100.0f); // still the first reserve's last mirror
    EXPECT_EQ(report.raises, raisesBefore);
    // The first reserve still works and still mirrors its total: 42 - 2 = 40 now replaces the old
    // 100.
    rig.ammo->UseAmmo(2.0f);
    EXPECT_FLOAT_EQ(assets.ammoLeft.RuntimeValue, 40.0f);
}

} // namespace
