/*
 * Checks how a weapon's level stats reach the variables and events behind the stats panel. The
 * fixture builds a small world holding the tracker, a gun and one listener per event, wired by raw
 * pointers to its own members. The tests then call the tracker and read the variables and
 * counters. GoogleTest makes a new fixture for each test, so the counters start at zero.
 */
#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponLevelStats.h"
#include "weapons/WeaponStatsUITracker.h"

#include <gtest/gtest.h>

namespace {

// The stats panel's variables and events, with a listener counting each event.
class WeaponStatsUITrackerTest : public testing::Test {
protected:
    WeaponStatsUITrackerTest()
    {
        world.BeginBuild();
        tracker = world.CreateGameObject("StatsPanel")->AddComponent<slowfire::WeaponStatsUITracker>();
        tracker->currentDamage = &damage;
        tracker->currentRange = &range;
        tracker->currentBulletVelocity = &velocity;
        tracker->weaponLevel = &level;
        tracker->currentFireRate = &fireRate;
        tracker->OnStatsUpdate = &onUpdate;
        tracker->OnCloseStats = &onClose;
        AddListener(onUpdate, updates);
        AddListener(onClose, closes);
        gun = world.CreateGameObject("gun")->AddComponent<slowfire::Weapon>();
        stats.damage = 40;
        stats.defaultFireRate = 0.125f;
        stats.maxEffectiveRange = 120.7f;
        stats.bulletVelocity = 180.9f;
        // Both entries share one stats object, so the test doesn't tell which entry was read.
        // Level 2 of two would be out of range as a zero-based index.
        gun->levels = {&stats, &stats};
        gun->levelIndex = 2;
        world.EndBuild();
    }
    void AddListener(slowfire::GameEvent& event, int& counter)
    {
        auto* listener = world.CreateGameObject("listener")->AddComponent<slowfire::GameEventListener>();
        listener->Event = &event;
        listener->Response.AddListener(&counter, [c = &counter] { ++*c; });
    }

    slowfire::IntVariable damage, range, velocity, level;
    slowfire::FloatVariable fireRate;
    slowfire::GameEvent onUpdate, onClose;
    slowfire::WeaponLevelStats stats;
    // Declared after the variables, events and stats, so it is destroyed before them while its
    // components still point at them.
    engine::World world;
    slowfire::WeaponStatsUITracker* tracker = nullptr;
    slowfire::Weapon* gun = nullptr;
    int updates = 0, closes = 0;
};

TEST_F(WeaponStatsUITrackerTest, TheGunsLevelIsPublishedInWholeNumbersAndShotsPerMinute)
{
    tracker->DisplayWeaponStats(*gun);
    EXPECT_EQ(damage.RuntimeValue, 40);
    // 60 seconds divided by 0.125 seconds per shot gives 480.
    EXPECT_FLOAT_EQ(fireRate.RuntimeValue, 480.0f);
    // The fraction is dropped, not rounded: 120.7 gives 120 and 180.9 gives 180.
    EXPECT_EQ(range.RuntimeValue, 120);
    EXPECT_EQ(velocity.RuntimeValue, 180);
    EXPECT_EQ(level.RuntimeValue, 2);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(closes, 0);
}

TEST_F(WeaponStatsUITrackerTest, ClosingRaisesTheCloseEvent)
{
    tracker->CloseStatsTracker();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(updates, 0);
}

} // namespace
