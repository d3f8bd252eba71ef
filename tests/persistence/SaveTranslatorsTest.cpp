/*
 * Checks the components that carry game state into the save record and back. One fixture wires the
 * perk, loadout and stats translators to a loaded record, raises game signals or unlocks perks,
 * and looks at the record, or at a second record read from the same folder when the file matters.
 * The other drives the level progression against a small level catalogue held in a map, which
 * decides the list a completed level goes to and when that list is full.
 */
#include "SaveRig.h"

#include "core/FloatVariable.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/SavePerks.h"
#include "persistence/SavePlayerLevelProgression.h"
#include "persistence/SavePlayerLoadout.h"
#include "persistence/SavePlayerStats.h"
#include "platform/core/LogCapture.h"
#include "records/PlayerLoadout.h"
#include "records/PlayerPerks.h"
#include "signals/GameManagerSignals.h"
#include "signals/WeaponManagerSignals.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace testing_support;
using slowfire::PlayerPerks;
using PerkType = slowfire::PlayerPerks::PerkType;

namespace {

// The translators on one object of the game scene, over a loaded record.
class SaveTranslatorsTest : public testing::Test {
protected:
    // The record is loaded before the components exist. Their pointers are set between BeginBuild
    // and EndBuild, so they are in place by the first Step.
    SaveTranslatorsTest()
    {
        rig.Start();
        rig.world.BeginBuild();
        engine::GameObject* object = rig.world.CreateGameObject("SaveRecord");
        perkSaver = object->AddComponent<slowfire::SavePerks>();
        perkSaver->save = &rig.save;
        perkSaver->perks = &perks;
        loadoutSaver = object->AddComponent<slowfire::SavePlayerLoadout>();
        loadoutSaver->loadoutToSave = &loadout;
        loadoutSaver->playerSave = &rig.save;
        statsSaver = object->AddComponent<slowfire::SavePlayerStats>();
        statsSaver->playerSave = &rig.save;
        statsSaver->playerHealth = &health;
        statsSaver->playerAmmoLeft = &ammo;
        rig.world.EndBuild();
        rig.world.Step(1 / 60.0f);
    }

    // The file as the next start of the game reads it.
    std::unique_ptr<slowfire::SaveTemplate> OnDisk() { return rig.Restart(); }

    SaveRig rig;
    PlayerPerks perks;
    slowfire::PlayerLoadout loadout;
    slowfire::FloatVariable health;
    slowfire::FloatVariable ammo;
    // The components belong to the world's object; these pointers are no longer usable once that
    // object is destroyed.
    slowfire::SavePerks* perkSaver = nullptr;
    slowfire::SavePlayerLoadout* loadoutSaver = nullptr;
    slowfire::SavePlayerStats* statsSaver = nullptr;
};

// The order is that of unlocking, not of the enum: FastAR is 3 and HealthBox is 0, so the file
// holds 3, 0. The test calls no Save itself; the translator reacts to the unlock.
TEST_F(SaveTranslatorsTest, EveryNewPerkIsSavedInOrder)
{
    perks.UnlockPerk(PerkType::FastAR);
    perks.UnlockPerk(PerkType::HealthBox);

    EXPECT_EQ(OnDisk()->savedPerks, (std::vector<int>{3, 0}));
}

// The numbers 8 and 2 come back as AmmoReserve and PiercingShot in file order, and OnLoad is
// raised once for the whole list, not once per perk.
TEST_F(SaveTranslatorsTest, AfterALoadThePerksOfTheSavedRunArePutBack)
{
    int announced = 0;
    slowfire::SavePerks::OnLoad.Add(&announced, [a = &announced] { ++*a; });
    rig.PlantJson(SaveRig::kLocal, R"({"savedPerks": [8, 2]})");

    rig.save.Load(false);

    EXPECT_EQ(perks.UnlockedPerkTypeList(), (std::vector<PerkType>{PerkType::AmmoReserve, PerkType::PiercingShot}));
    EXPECT_EQ(announced, 1);
}

// The unlock puts 6 (APPistol) into the record. Game over clears the live list, and that clearing
// must not be copied back into the record.
TEST_F(SaveTranslatorsTest, GameOverEmptiesThePerksInMemoryOnly)
{
    perks.UnlockPerk(PerkType::APPistol);
    slowfire::GameManagerSignals::onGameOver.Raise();
    EXPECT_TRUE(perks.UnlockedPerkTypeList().empty());
    EXPECT_EQ(rig.save.savedPerks, (std::vector<int>{6}));
}

// The first gun is left out: guns 1, 3, 3 are stored as 3, 3. With gun 1 alone the stored list
// becomes empty, which shows that each pickup replaces the list and does not add to it.
TEST_F(SaveTranslatorsTest, ATakenGunPutsTheLoadoutAfterItsFirstGunIntoTheRecordWithRepeats)
{
    loadout.loadout = {{1, {}}, {3, {}}, {3, {}}};
    slowfire::WeaponManagerSignals::OnPickupWeapon.Raise();
    EXPECT_EQ(rig.save.playerLoadout, (std::vector<int>{3, 3}));

    loadout.loadout = {{1, {}}};
    slowfire::WeaponManagerSignals::OnPickupWeapon.Raise();
    EXPECT_TRUE(rig.save.playerLoadout.empty());
}

TEST_F(SaveTranslatorsTest, GameOverEmptiesTheSavedLoadout)
{
    rig.save.playerLoadout = {2, 4};
    slowfire::GameManagerSignals::onGameOver.Raise();
    EXPECT_TRUE(rig.save.playerLoadout.empty());
}

TEST_F(SaveTranslatorsTest, AnUnloadedLevelSavesHealthAndAmmunition)
{
    health.RuntimeValue = 41.5f;
    ammo.RuntimeValue = 230.0f;
    slowfire::GameManagerSignals::onLevelUnLoaded.Raise();

    const auto saved = OnDisk();
    EXPECT_EQ(saved->savedHealth, 41.5f);
    EXPECT_EQ(saved->savedTotalAmmo, 230.0f);
}

// The three translators share one object, so destroying it through perkSaver removes them
// together. The signals raised afterwards must leave savedHealth at 0 and the loadout at 2.
TEST_F(SaveTranslatorsTest, DestroyedTranslatorsStopListening)
{
    rig.world.Destroy(&perkSaver->gameObject());
    // Gives the world a frame to carry out the Destroy before the signals are raised.
    rig.world.Step(1 / 60.0f);
    health.RuntimeValue = 10.0f;
    rig.save.playerLoadout = {2};

    slowfire::GameManagerSignals::onLevelUnLoaded.Raise();
    slowfire::GameManagerSignals::onGameOver.Raise();

    EXPECT_EQ(rig.save.savedHealth, 0.0f);
    EXPECT_EQ(rig.save.playerLoadout, (std::vector<int>{2}));
}

// The level list of the selector, in code: build index -> difficulty.
class TestLevels : public slowfire::LevelCatalogue {
public:
    std::map<int, int> difficulties;
    // The build indices passed to UpdateTakeListFromSave, in call order, for tests to compare.
    std::vector<int> takeListUpdates;

    int GetDifficultyFromBuildIndex(int buildIndex) override
    {
        const auto found = difficulties.find(buildIndex);
        // 5 stands for a level that is not in the map; it lies outside the difficulties 0 to 3 the
        // fixture uses.
        return found == difficulties.end() ? 5 : found->second;
    }
    // Tells how many levels fill a difficulty's list. With the fixture's map, difficulty 0 gives 2
    // (levels 3 and 4) and difficulty 3 gives 1.
    int LevelCountOf(int difficulty) const override
    {
        int count = 0;
        for (const auto& [index, d] : difficulties)
            count += d == difficulty ? 1 : 0;
        return count;
    }
    void UpdateTakeListFromSave(int buildIndex) override { takeListUpdates.push_back(buildIndex); }
};

class LevelProgressionTest : public testing::Test {
protected:
    LevelProgressionTest()
    {
        rig.Start();
        rig.world.BeginBuild();
        engine::GameObject* object = rig.world.CreateGameObject("Levels");
        levels = object->AddComponent<TestLevels>();
        // Difficulty 0 has two levels, so its list can be partly full; 1, 2 and 3 have one level
        // each, and 3 is the boss difficulty.
        levels->difficulties = {{3, 0}, {4, 0}, {5, 1}, {6, 2}, {7, 3}};
        progression = object->AddComponent<slowfire::SavePlayerLevelProgression>();
        progression->playerSave = &rig.save;
        progression->levelSelector = levels;
        rig.world.EndBuild();
    }

    SaveRig rig;
    TestLevels* levels = nullptr;
    slowfire::SavePlayerLevelProgression* progression = nullptr;
};

TEST_F(LevelProgressionTest, TheRunPositionIsSavedAndReadBack)
{
    // The argument orders differ: SaveProgression takes level index, difficulty, count, while
    // LoadProgression fills difficulty, count, level index.
    progression->SaveProgression(5, 1, 2);
    const auto saved = rig.Restart();
    EXPECT_EQ(saved->levelIndex, 5);
    EXPECT_EQ(saved->difficultyIndex, 1);
    EXPECT_EQ(saved->levelCountInDifficulty, 2);
    EXPECT_EQ(progression->currentDifficultyIndex, 1);

    // Starting at -1 makes an output that was never written show up as a failure.
    int difficulty = -1, count = -1, index = -1;
    progression->LoadProgression(difficulty, count, index);
    EXPECT_EQ(difficulty, 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(index, 5);
}

// Level 3 is listed once even when saved twice, and level 4 then fills the list of two. The full
// list stays until the next save, which empties it and enters level 3 alone. The take list is told
// about each save, the repeated one included.
TEST_F(LevelProgressionTest, CompletingEveryLevelOfADifficultyStartsItsListOver)
{
    progression->SaveCompletedLevelIndex(3);
    progression->SaveCompletedLevelIndex(3);
    EXPECT_EQ(rig.save.easyLevelCompletedList, (std::vector<int>{3}));
    progression->SaveCompletedLevelIndex(4);
    EXPECT_EQ(rig.save.easyLevelCompletedList, (std::vector<int>{3, 4}));
    EXPECT_TRUE(progression->CheckIfCompleted(4));

    progression->SaveCompletedLevelIndex(3);

    EXPECT_EQ(rig.save.easyLevelCompletedList, (std::vector<int>{3}));
    EXPECT_FALSE(progression->CheckIfCompleted(4));
    EXPECT_EQ(levels->takeListUpdates, (std::vector<int>{3, 3, 4, 3}));
}

// Level 7 has difficulty 3, for which no completion is stored. The take list is still updated and
// the refusal is logged, with the message spelled as the code logs it.
TEST_F(LevelProgressionTest, BossLevelsNeverCountAsCompleted)
{
    engine::LogCapture log;
    progression->SaveCompletedLevelIndex(7);

    EXPECT_TRUE(rig.save.bossLevelCompletedList.empty());
    EXPECT_EQ(levels->takeListUpdates, (std::vector<int>{7}));
    EXPECT_FALSE(progression->CheckIfCompleted(7));
    EXPECT_TRUE(log.Contains("No current difficulty global varable set !"));
}

// Level 2 is not in the map and so gets difficulty 5. Unlike a boss level, it does not even reach
// the take list.
TEST_F(LevelProgressionTest, ALevelTheCatalogueLacksChangesNothing)
{
    progression->SaveCompletedLevelIndex(2);
    EXPECT_TRUE(levels->takeListUpdates.empty());
    EXPECT_TRUE(rig.save.easyLevelCompletedList.empty());
}

TEST_F(LevelProgressionTest, ResettingALevelsListClearsOnlyItsDifficulty)
{
    progression->SaveCompletedLevelIndex(3);
    progression->SaveCompletedLevelIndex(6);
    // Level 4 was never completed; it only selects difficulty 0, whose list holds level 3. Level
    // 6, of difficulty 2, stays.
    progression->ResetCompletedLevelList(4);
    EXPECT_TRUE(rig.save.easyLevelCompletedList.empty());
    EXPECT_EQ(rig.save.hardLevelCompletedList, (std::vector<int>{6}));
    progression->SaveLevelCountScore(3);
    EXPECT_EQ(rig.save.levelCompletedInSession, 3);
}

TEST_F(LevelProgressionTest, WithoutALevelSelectorTheListsAreLeftAndItIsLogged)
{
    engine::LogCapture log;
    progression->levelSelector.Reset();
    progression->SaveCompletedLevelIndex(3);
    EXPECT_FALSE(progression->CheckIfCompleted(3));
    // One line from the save and one from the check, which answers false without a selector.
    EXPECT_EQ(log.Count("SavePlayerLevelProgression: no level selector set"), 2);
    EXPECT_TRUE(rig.save.easyLevelCompletedList.empty());
}

} // namespace
