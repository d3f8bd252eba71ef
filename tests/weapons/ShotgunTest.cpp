/*
 * Fires and reloads shotguns in a simulated world and checks pellets, spread, ammunition cost,
 * wear, perks, shell loading and the range written on bullets. The fixture adds a gun through the
 * rig and gives it one frame; a test then sets the static TouchInputManager::Fire flag or starts a
 * reload, and reads the result back from the projectiles in the world, the counted events and the
 * ammo manager. The reload tests register a display with the ammo manager, which records the
 * magazine values and their times.
 */
#include "support/rig/GunRig.h"

#include "core/ObjectPooler.h"
#include "platform/core/LogCapture.h"
#include "platform/math/Mathf.h"
#include "player/TouchInputManager.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/BurstRifle.h"
#include "weapons/Projectile.h"
#include "weapons/Shotgun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using slowfire::Shotgun;
using slowfire::TouchInputManager;
using slowfire::Weapon;
using slowfire::WeaponType;
using testing_support::kRigFrame;
using PerkType = slowfire::PlayerPerks::PerkType;

namespace {

constexpr float kShotCost = 2.0f;

// What the magazine display is told, and when (scaled seconds).
struct MagazineDisplay {
    // Show reads this without a check, so it must be set before the display is registered.
    engine::World* world = nullptr;
    std::vector<float> shown;
    // Grows together with shown, so at[i] is the time at which shown[i] was told.
    std::vector<double> at;
    void Show(float value)
    {
        shown.push_back(value);
        at.push_back(world->time.time);
    }
};

class ShotgunTest : public ::testing::Test {
protected:
    ShotgunTest() { rig.events.Watch(Weapon::OnFire, "OnFire"); }

    // The common values are written first and configure runs after them, so a test can override
    // any of them. The closing step gives the gun its first frame before the test touches it.
    Shotgun* AddShotgun(const std::function<void(Shotgun&)>& configure = {}, WeaponType type = WeaponType::SG)
    {
        Shotgun* gun = rig.AddGunOf<Shotgun>(type, [&configure](Shotgun& g) {
            g.defaultAmmoCost = kShotCost;
            g.defaultDurabilty = 50.0f;
            g.minSpreadAngle = 4.0f;
            g.maxSpreadAngle = 8.0f;
            if (configure)
                configure(g);
        }, 128);
        world.Step(kRigFrame);
        return gun;
    }

    // Counts the projectiles found in the world, not just the new ones, so the result is the
    // pellet count only if nothing was in flight before. Fire is cleared after one frame so that a
    // later step does not ask for another shot.
    int FireOneShot()
    {
        TouchInputManager::Fire = true;
        world.Step(kRigFrame);
        TouchInputManager::Fire = false;
        return static_cast<int>(world.FindObjectsOfType<slowfire::Projectile>().size());
    }

    // The order matters: rig is built from world and assets, so they must be constructed before it
    // and destroyed after it.
    testing_support::GunAssets assets;
    engine::World world;
    engine::LogCapture log;
    testing_support::GunRig rig{world, assets, testing_support::GunRig::TimeScene()};
};

// Each pellet is the muzzle turned by (x, y, 0) degrees: x and y read back from its forward.
TEST_F(ShotgunTest, TwelvePelletsEachTurnedWithinTheSpreadForOneShotOneCostOnePointOfWear)
{
    Shotgun* gun = AddShotgun();
    const float reserve = rig.ammo->totalAmmo;

    ASSERT_EQ(FireOneShot(), 12);

    float widest = 0.0f;
    for (const slowfire::Projectile* pellet : world.FindObjectsOfType<slowfire::Projectile>()) {
        const engine::Vector3 f = pellet->transform().forward();
        // A forward turned by x and y is (sin y cos x, -sin x, cos y cos x). The arcsine therefore
        // gives x directly, and cos x cancels in the arctangent that gives y.
        const float x = std::asin(-f.y) * engine::Mathf::Rad2Deg;
        const float y = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
        // The limit is the minSpreadAngle of 4 from AddShotgun, not the maxSpreadAngle of 8; the
        // small margin absorbs rounding in the trigonometry.
        EXPECT_LE(std::abs(x), 4.0f + 1e-3f);
        EXPECT_LE(std::abs(y), 4.0f + 1e-3f);
        widest = std::max({widest, std::abs(x), std::abs(y)});
    }
    // Twelve pellets flying straight ahead would pass both limits above, so at least one has to
    // turn by more than a degree.
    EXPECT_GT(widest, 1.0f) << "the pellets spread";
    EXPECT_EQ(rig.events.Count("OnFire"), 1);
    EXPECT_FLOAT_EQ(reserve - rig.ammo->totalAmmo, kShotCost);
    // From 50 to 49: wear is counted by the shot, as twelve pellets wearing the gun singly would
    // leave 38.
    EXPECT_FLOAT_EQ(gun->Durability().CurrentDurabilty(), 49.0f);
}

TEST_F(ShotgunTest, BetterShellsAddsThreePelletsToTheHeldShotgunAndToOnesTakenUpLater)
{
    Shotgun* held = AddShotgun();
    assets.perks.UnlockPerk(PerkType::BetterShells);
    EXPECT_EQ(held->NumberPellets(), 15);

    // Both guns read the same fire flag. With the first one inactive the count below is 15, not
    // 30.
    held->gameObject().SetActive(false);
    Shotgun* later = AddShotgun();
    EXPECT_EQ(later->NumberPellets(), 15);
    EXPECT_EQ(FireOneShot(), 15);
}

// A perk of every gun (FastAR on a shotgun of type AR) reaches shotguns too.
TEST_F(ShotgunTest, GunPerksReachShotguns)
{
    Shotgun* gun = AddShotgun({}, WeaponType::AR);
    assets.perks.UnlockPerk(PerkType::FastAR);
    EXPECT_FLOAT_EQ(gun->FireRateModifier(), 0.9f);
}

// The reload clip (0.4 s, its Reload event at the end) replays from 40 % at speed 1 after
// the first shell: 0.24 scaled seconds between shells.
TEST_F(ShotgunTest, SixShellsGoInOneAReloadEventWithTheClipReplayedFromFortyPercent)
{
    Shotgun* gun = AddShotgun([](Shotgun& g) { g.magSize = 6; });
    MagazineDisplay display{&world};
    rig.ammo->updateAmmoCount.Add(&display, &MagazineDisplay::Show);

    rig.ManualReload(*gun);

    EXPECT_EQ(display.shown, (std::vector<float>{0, 1, 2, 3, 4, 5, 6}));
    // Starts at 2 because the gap before the first shell plays the whole clip. From the second
    // shell on, the gap is 0.6 of 0.4 s, which is 0.24 s.
    for (size_t i = 2; i < display.at.size(); ++i)
        EXPECT_NEAR(display.at[i] - display.at[i - 1], 0.6 * testing_support::GunAssets::kReloadClipLength, 0.01);
    EXPECT_FALSE(gun->Magazine().IsReloading());
    EXPECT_EQ(gun->Magazine().BulletInMag(), 6);
    // The ammo manager holds the address of a local object and outlives it, so the listener must
    // go before the test returns.
    rig.ammo->updateAmmoCount.RemoveAll(&display);
}

struct ShellCase {
    const char* name;
    bool ejectAll;
    int shellsPerEvent;
    int magSize;
    // The magazine size divided by the shells of one event, rounded up: five rounds by twos take
    // three events (2, 4, 5), and eight shells offered to a magazine of six take one.
    int events;
};

class ShellReload : public ShotgunTest, public ::testing::WithParamInterface<ShellCase> {};

// Never past the magazine, and the reload ends when it is full: with ejectAll the magazine is
// emptied at the reload's first shell only.
TEST_P(ShellReload, FillsToTheMagazineAndEnds)
{
    const ShellCase& c = GetParam();
    Shotgun* gun = AddShotgun([&c](Shotgun& g) {
        g.magSize = c.magSize;
        g.reloadShellCount = c.shellsPerEvent;
        g.ejectAll = c.ejectAll;
    });
    MagazineDisplay display{&world};
    rig.ammo->updateAmmoCount.Add(&display, &MagazineDisplay::Show);

    rig.ManualReload(*gun);

    EXPECT_FALSE(gun->Magazine().IsReloading());
    EXPECT_EQ(gun->Magazine().BulletInMag(), c.magSize);
    EXPECT_EQ(static_cast<int>(display.shown.size()) - 1, c.events) << "the first display is the emptied magazine";
    rig.ammo->updateAmmoCount.RemoveAll(&display);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellReload,
                         ::testing::Values(ShellCase{"TwoAtATimeIntoFive", false, 2, 5, 3},
                                           ShellCase{"EjectAllOneAtATime", true, 1, 4, 4},
                                           ShellCase{"EjectAllAllAtOnce", true, 8, 6, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
    const char* name;
    bool burstRifle;
};

class BulletRange : public ShotgunTest, public ::testing::WithParamInterface<RangeCase> {};

// The pool's bullets carry what the last user gave them: every gun sets the range it fires at.
TEST_P(BulletRange, EveryBulletFliesTheGunsRange)
{
    assets.level.maxEffectiveRange = 37.0f;
    // The casts give the conditional expression one common type, which two different gun classes
    // do not have by themselves.
    Weapon* gun = GetParam().burstRifle
                      ? static_cast<Weapon*>(rig.AddGunOf<slowfire::BurstRifle>(WeaponType::AR, {}, 32))
                      : static_cast<Weapon*>(rig.AddGunOf<Shotgun>(WeaponType::SG, {}, 32));
    world.Step(kRigFrame);
    // Plants a range of 1 in the bullets waiting under the gun. A flying bullet that reads 37 must
    // then have been given the level's range when it was fired.
    for (const engine::Transform* child : gun->transform().children())
        if (auto* pooled = child->gameObject().GetComponent<slowfire::Projectile>())
            pooled->range = 1.0f;

    TouchInputManager::Fire = true;
    rig.StepSeconds(0.5f);

    const std::vector<slowfire::Projectile*> flying = world.FindObjectsOfType<slowfire::Projectile>();
    // Without a minimum the loop below would pass on an empty list.
    ASSERT_GE(flying.size(), 5u);
    for (const slowfire::Projectile* bullet : flying)
        EXPECT_FLOAT_EQ(bullet->range, 37.0f);
}

INSTANTIATE_TEST_SUITE_P(Guns, BulletRange,
                         ::testing::Values(RangeCase{"BurstRifle", true}, RangeCase{"Shotgun", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
