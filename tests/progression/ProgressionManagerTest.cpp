/*
 * Drives the weapon unlock progress with the game's signals and reads the result from the shared
 * variables, the events and the save record. Loading the game takes the unlock level from the
 * record, leaving a level counts it and may unlock a gun, and loading the next level empties a
 * full bar. The order of these signals therefore matters, and the helpers below raise them as a
 * run would. The loot list supplies the size of the catalogue and the icons.
 */
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "core/SpriteVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "progression/LootManager.h"
#include "progression/ProgressionManager.h"
#include "signals/GameManagerSignals.h"
#include "support/Recorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slowfire::GameManagerSignals;
using slowfire::ProgressionManager;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCatalogue = 9;

// Stands in for whatever reacts to an event and only counts how often it was raised.
struct Counter {
    int raises = 0;
    void Hit() { ++raises; }
};

// The unlock progress over a catalogue of nine guns with icons "gun0".."gun8", the save
// record on a real folder.
class ProgressionManagerTest : public testing::Test {
protected:
    ProgressionManagerTest()
    {
        save.UseDataFolder(folder);
        save.Load(false);
        world.BeginBuild();
        loot = world.CreateGameObject("Loot")->AddComponent<slowfire::LootManager>();
        loot->playerSave = &save;
        loot->currentWeaponUnlockLevelCount = &unlockCount;
        // The icon's number is the gun's index in the list, so a test can tell from the name which
        // entry was picked.
        for (int i = 0; i < kCatalogue; ++i)
            loot->lootItemList.push_back({nullptr, {"gun" + std::to_string(i)}});
        progression = world.CreateGameObject("Progression")->AddComponent<ProgressionManager>();
        progression->playerSave = &save;
        progression->lootManager = loot;
        progression->OnWeaponUnlock = &unlockEvent;
        progression->OnAllWeaponUnlock = &allEvent;
        progression->levelCountNeeded = &needed;
        progression->levelCompleted = &completed;
        progression->maxWeaponUnlockLevel = &maxLevel;
        progression->weaponUnlockCount = &unlockCount;
        progression->weaponUnlockIcon = &icon;
        progression->nextWeaponUnlockIcon = &nextIcon;
        Listen(unlockEvent, unlocks);
        Listen(allEvent, allUnlocked);
        world.EndBuild();
        world.Step(kFrame);
    }

    // The listener keeps a pointer to the counter, so the counter has to outlive the world; the
    // member order below sees to that.
    void Listen(slowfire::GameEvent& event, Counter& counter)
    {
        auto* listener = world.CreateGameObject("Listener")->AddComponent<slowfire::GameEventListener>();
        listener->Event = &event;
        listener->Response.AddListener(&counter, &Counter::Hit);
    }

    // The save says so many guns are unlocked; the game scene then loads.
    void StartAt(int unlockLevel)
    {
        // The record is filled before the signal, because the manager reads it when the signal
        // arrives.
        save.weaponUnlockLevel = unlockLevel;
        GameManagerSignals::onGameLoaded.Raise();
    }

    // A level is completed and left, the next one loads.
    void CompleteLevel()
    {
        // Unloading comes first: it counts the level and unlocks, while loading resets the bar.
        GameManagerSignals::onLevelUnLoaded.Raise();
        GameManagerSignals::onLevelLoaded.Raise();
    }

    // Counts completed levels until the saved unlock level changes. The limit of five keeps a
    // progress that never unlocks from looping forever; -1 then fails the comparison.
    int LevelsToNextUnlock()
    {
        const int before = save.weaponUnlockLevel;
        for (int level = 1; level <= 5; ++level) {
            CompleteLevel();
            if (save.weaponUnlockLevel != before)
                return level;
        }
        return -1;
    }

    testsupport::TempFolder temp;
    engine::DataFolder folder{temp.path()};
    slowfire::SaveTemplate save;
    slowfire::IntVariable needed, completed, maxLevel, unlockCount;
    slowfire::SpriteVariable icon, nextIcon;
    slowfire::GameEvent unlockEvent, allEvent;
    Counter unlocks, allUnlocked;
    engine::World world;
    slowfire::LootManager* loot = nullptr;
    ProgressionManager* progression = nullptr;
};

struct UnlockCase {
    const char* name;
    int unlockLevel;
    int levelsNeeded;
};

class UnlockPaceTest : public ProgressionManagerTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockPaceTest, TwoLevelsPerGunUpToSixThenOne)
{
    StartAt(GetParam().unlockLevel);
    EXPECT_EQ(LevelsToNextUnlock(), GetParam().levelsNeeded);
    EXPECT_EQ(save.weaponUnlockLevel, GetParam().unlockLevel + 1);
    // Three guns are there from the start and do not count as unlocks: going from 3 to 4 gives 4 -
    // 3 = 1.
    EXPECT_EQ(unlockCount.RuntimeValue, GetParam().unlockLevel + 1 - 3);
    EXPECT_EQ(unlocks.raises, 1);
    // The level is a number of guns and the icons count from 0, so the fourth gun, unlocked at
    // level 3, is "gun3" and the one after it "gun4".
    EXPECT_EQ(icon.RuntimeValue.name, "gun" + std::to_string(GetParam().unlockLevel));
    EXPECT_EQ(nextIcon.RuntimeValue.name, "gun" + std::to_string(GetParam().unlockLevel + 1));
}

// 6 and 7 lie on either side of the change of pace. At 7 the next icon is "gun8", the last of the
// catalogue.
INSTANTIATE_TEST_SUITE_P(Progression, UnlockPaceTest,
                         testing::Values(UnlockCase{"ThreeToFour", 3, 2}, UnlockCase{"SixToSeven", 6, 2},
                                         UnlockCase{"SevenToEight", 7, 1}),
                         [](const testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

TEST_F(ProgressionManagerTest, TheLastUnlockHasNoNextGunAndAfterItTheBarStaysFull)
{
    // One gun short of the full nine, so a single level unlocks "gun8" and no icon is left for a
    // next one.
    StartAt(kCatalogue - 1);
    CompleteLevel();
    EXPECT_EQ(save.weaponUnlockLevel, kCatalogue);
    EXPECT_EQ(icon.RuntimeValue.name, "gun" + std::to_string(kCatalogue - 1));
    EXPECT_TRUE(nextIcon.RuntimeValue.empty());
    // One level more has nothing to unlock: the unlock level stays at nine and the other event is
    // raised instead.
    GameManagerSignals::onLevelUnLoaded.Raise();
    EXPECT_EQ(save.weaponUnlockLevel, kCatalogue);
    EXPECT_EQ(allUnlocked.raises, 1);
    EXPECT_EQ(completed.RuntimeValue, needed.RuntimeValue);
}

TEST_F(ProgressionManagerTest, TheBarStaysFullUntilTheNextLevelLoads)
{
    // From 7 on one level fills the bar, so 1 is the full value here and the drop to 0 must wait
    // for the load.
    StartAt(7);
    GameManagerSignals::onLevelUnLoaded.Raise();
    EXPECT_EQ(completed.RuntimeValue, 1);
    GameManagerSignals::onLevelLoaded.Raise();
    EXPECT_EQ(completed.RuntimeValue, 0);
}

TEST_F(ProgressionManagerTest, TheProgressIsWrittenAndReadBack)
{
    StartAt(3);
    GameManagerSignals::onLevelUnLoaded.Raise();
    save.Flush();
    EXPECT_EQ(save.weaponUnlockProgression, 1);
    EXPECT_GE(save.FilesWritten(), 1);
    // Wiped so that the 1 below can only have come back from the save record.
    completed.RuntimeValue = 0;
    GameManagerSignals::onGameLoaded.Raise();
    EXPECT_EQ(completed.RuntimeValue, 1);
}

TEST_F(ProgressionManagerTest, ASaveWithNothingUnlockedStartsAtThreeGuns)
{
    // A record at 0 is raised to the three starting guns, and the catalogue size is published as
    // the maximum.
    StartAt(0);
    EXPECT_EQ(save.weaponUnlockLevel, 3);
    EXPECT_EQ(maxLevel.RuntimeValue, kCatalogue);
}

TEST_F(ProgressionManagerTest, TheCheatUnlocksTheWholeCatalogue)
{
    // The flag is set before the game-loaded signal, which is when the unlock level is taken up.
    progression->unlockAllWeapon = true;
    StartAt(3);
    EXPECT_EQ(save.weaponUnlockLevel, kCatalogue);
}

} // namespace
