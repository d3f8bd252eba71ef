/*
 * Checks how a gun takes its level from the saved upgrades. Tests write the save first and build
 * the inventory afterwards, because the held gun's first frame applies the saved level. A level
 * outside the gun's three is brought back into range with a warning, and a gun without an entry
 * stays at level 1.
 */
#include "support/rig/GunRig.h"

#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponUpdater.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

class WeaponUpdaterTest : public testing::Test {
protected:
    GunAssets assets;
    engine::World world;
    GunRig rig{world, assets};

    // Call this once the save is filled: the rifle's first frame runs in here and reads the entry.
    slowfire::Weapon& HeldRifle()
    {
        rig.BuildInventory({kPistol, kRifle}); // the rifle is held and had its first frame
        return *rig.HeldGun();
    }
};

struct LevelCase {
    const char* name;
    int saved;
    int given; // the gun has three levels
    bool warned;
};

class SavedLevelTest : public WeaponUpdaterTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(SavedLevelTest, TheGunTakesItsSavedLevelWithinItsLevels)
{
    // Capturing starts before the gun is built, so a warning from its first frame is seen too.
    engine::LogCapture log;
    assets.save.SaveWeaponUpgrade(kRifle, GetParam().saved);
    int raised = -1;
    slowfire::Weapon& rifle = HeldRifle();
    auto* updater = rifle.GetComponent<slowfire::WeaponUpdater>();
    // The first frame has already applied the level, so this listener hears the explicit call
    // below. The initial -1 is no level and would show that nothing was raised.
    updater->OnUpdate.Add(&raised, [r = &raised](int level) { *r = level; });

    updater->UpdateWeaponLevel();

    EXPECT_EQ(rifle.levelIndex, GetParam().given);
    // Levels count from 1 and the array from 0: a saved 7 is given as 3 and reads levels[2].
    EXPECT_EQ(rifle.GetWeaponStats(), &assets.levels[GetParam().given - 1]);
    EXPECT_EQ(raised, GetParam().given);
    EXPECT_EQ(rifle.GetComponent<slowfire::Item>()->canBeDualWield, GetParam().given >= 3);
    EXPECT_EQ(log.Contains("is outside levels 1 to 3"), GetParam().warned);
}

INSTANTIATE_TEST_SUITE_P(Saves, SavedLevelTest,
                         testing::Values(LevelCase{"First", 1, 1, false}, LevelCase{"Third", 3, 3, false},
                                         LevelCase{"Zero", 0, 1, true}, LevelCase{"BeyondTheLast", 7, 3, true}),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST_F(WeaponUpdaterTest, AGunWithoutAnUpgradeEntryKeepsItsLevel)
{
    // The entry belongs to another gun, so a lookup that ignored the id would give the rifle level
    // 3.
    assets.save.SaveWeaponUpgrade(kShotgun, 3);
    slowfire::Weapon& rifle = HeldRifle();
    EXPECT_EQ(rifle.levelIndex, 1);
    EXPECT_EQ(rifle.GetWeaponStats(), &assets.levels[0]);
}

TEST_F(WeaponUpdaterTest, TheFirstFrameOfAGunAppliesTheSavedLevel)
{
    assets.save.SaveWeaponUpgrade(kRifle, 2);
    slowfire::Weapon& rifle = HeldRifle();
    EXPECT_EQ(rifle.levelIndex, 2);
    EXPECT_EQ(rifle.GetWeaponStats(), &assets.levels[1]);
}

// Older saves appended the whole table at every save, so of an id listed twice the last
// entry is the newest.
TEST_F(WeaponUpdaterTest, TheLastUpgradeEntryOfAnIdWins)
{
    engine::LogCapture log;
    // Filling the raw list and running the deserialize hook imitates loading a save that already
    // holds the duplicate.
    assets.save.tempCollection.weaponUpgrades = {{kRifle, 2}, {kRifle, 3}};
    assets.save.OnAfterDeserialize();
    slowfire::Weapon& rifle = HeldRifle();
    EXPECT_EQ(rifle.levelIndex, 3);
    EXPECT_TRUE(log.Contains("is listed more than once; the last entry is kept"));
}

} // namespace
