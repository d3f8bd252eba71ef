#include "support/rig/GunRig.h"

#include "core/ObjectPooler.h"
#include "platform/core/LogCapture.h"
#include "player/TouchInputManager.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/BurstRifle.h"
#include "weapons/Projectile.h"

#include <gtest/gtest.h>

#include <vector>

using slowfire::BurstRifle;
using slowfire::TouchInputManager;
using slowfire::Weapon;
using slowfire::WeaponType;
using testing_support::kRigFrame;

namespace {

constexpr float kBurstCost = 3.0f;

// The real time of every shot a gun announces.
struct ShotTimes {
    engine::World* world = nullptr;
    std::vector<double> times;
    void Shot() { times.push_back(world->time.unscaledTime); }
};

class BurstRifleTest : public ::testing::Test {
protected:
    BurstRifleTest()
    {
        Weapon::OnFire.Add(&shots, &ShotTimes::Shot);
        rig.events.Watch(Weapon::OnTriggerStopTime, "OnTriggerStopTime");
        assets.level.defaultFireRate = 0.5f;
    }

    // A rifle of five bullets 0.1 real seconds apart, costing kBurstCost a burst, wearing from 100.
    BurstRifle* AddRifle()
    {
        BurstRifle* rifle = rig.AddGunOf<BurstRifle>(WeaponType::AR, [](BurstRifle& r) {
            r.defaultAmmoCost = kBurstCost;
            r.defaultDurabilty = 100.0f;
        });
        world.Step(kRigFrame);
        return rifle;
    }

    // Fire held for one frame: one burst, then 'seconds' of real time.
    void PullOnce(float seconds)
    {
        TouchInputManager::Fire = true;
        world.Step(kRigFrame);
        TouchInputManager::Fire = false;
        rig.StepSeconds(seconds);
    }

    testing_support::GunAssets assets;
    engine::World world;
    engine::LogCapture log;
    testing_support::GunRig rig{world, assets, testing_support::GunRig::TimeScene()};
    ShotTimes shots{&world};
};

struct TimeScaleCase {
    const char* name;
    float timeScale;
};

class BurstSpacing : public BurstRifleTest, public ::testing::WithParamInterface<TimeScaleCase> {};

// At time scale 0 (a shot freeze) and 0.05 (slow motion) the bullets are as far apart in real
// time as at 1; the burst costs once, wears once and never freezes time.
TEST_P(BurstSpacing, FiveBulletsATenthOfARealSecondApartForOneCostAndOnePointOfWear)
{
    BurstRifle* rifle = AddRifle();
    world.time.timeScale = GetParam().timeScale;
    const float reserve = rig.ammo->totalAmmo;

    PullOnce(1.0f);

    ASSERT_EQ(shots.times.size(), 5u);
    for (size_t i = 1; i < shots.times.size(); ++i)
        EXPECT_NEAR(shots.times[i] - shots.times[i - 1], 0.1, kRigFrame + 1e-4);
    EXPECT_EQ(world.FindObjectsOfType<slowfire::Projectile>().size(), 5u);
    EXPECT_FLOAT_EQ(reserve - rig.ammo->totalAmmo, kBurstCost);
    EXPECT_FLOAT_EQ(rifle->Durability().CurrentDurabilty(), 99.0f);
    EXPECT_EQ(rig.events.Count("OnTriggerStopTime"), 0);
    EXPECT_FALSE(rifle->inBurst);
}

INSTANTIATE_TEST_SUITE_P(Scales, BurstSpacing,
                         ::testing::Values(TimeScaleCase{"Normal", 1.0f}, TimeScaleCase{"SlowMotion", 0.05f},
                                           TimeScaleCase{"Stopped", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The period (0.5) runs on the frame's own real time, not during the burst (0.5 of five
// waits): with fire held, bursts start a real second apart in slow motion too, whatever
// frame time the time manager sampled when it last changed the scale.
TEST_F(BurstRifleTest, HeldFireStartsABurstEveryRealSecondAtAnySampledFrameTime)
{
    AddRifle();
    world.time.timeScale = 0.05f;
    slowfire::TimeManager::weaponDeltaTime = 0.2f; // a long frame when the scale was applied
    TouchInputManager::Fire = true;

    rig.StepSeconds(3.0f);

    ASSERT_GE(shots.times.size(), 15u);
    EXPECT_NEAR(shots.times[5] - shots.times[0], 1.0, 2 * kRigFrame);
    EXPECT_NEAR(shots.times[10] - shots.times[5], 1.0, 2 * kRigFrame);
}

TEST_F(BurstRifleTest, PutAwayAfterTheSecondBulletTheBurstStopsAndTheNextComesOnceThePeriodHasRunDown)
{
    BurstRifle* rifle = AddRifle();
    TouchInputManager::Fire = true;
    world.Step(kRigFrame);
    TouchInputManager::Fire = false;
    while (shots.times.size() < 2)
        world.Step(kRigFrame);

    rifle->gameObject().SetActive(false);
    rig.StepSeconds(1.0f);
    EXPECT_EQ(shots.times.size(), 2u);
    EXPECT_FALSE(rifle->inBurst);

    // The period did not run during the burst nor while put away: all of it is left.
    rifle->gameObject().SetActive(true);
    TouchInputManager::Fire = true;
    rig.StepSeconds(0.45f);
    EXPECT_EQ(shots.times.size(), 2u);
    rig.StepSeconds(0.5f);
    EXPECT_EQ(shots.times.size(), 7u);
}

} // namespace
