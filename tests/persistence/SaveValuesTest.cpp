/*
 * Checks which values a save record accepts from a file and which it writes. Most tests fill a
 * record, plant a JSON file over it and load, then compare fields or the whole encoded record and
 * look for the expected warnings. Parameterized suites cover wrong types, integer limits, user
 * names and the two ways of resetting a run. CheckedValuesTest adds a weapon catalogue and a scene
 * table, so that ids and level indices can be checked against what the game has.
 */
#include "SaveRig.h"

#include "platform/core/LogCapture.h"
#include "platform/core/Template.h"
#include "records/WeaponInventory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace testing_support;
using slowfire::SaveTemplate;

namespace {

class SaveValuesTest : public testing::Test {
protected:
    // The record holds a saved game; then a file with 'json' is read into it.
    void LoadOver(std::string_view json)
    {
        // The first load comes before the fill, so it cannot disturb the filled values. What the
        // planted JSON leaves out or gets wrong can then be recognised by the filled value still
        // standing.
        rig.Start();
        FillEveryField(rig.save);
        rig.PlantJson(SaveRig::kLocal, json);
        rig.save.Load(false);
    }

    SaveRig rig;
};

TEST_F(SaveValuesTest, KeysAFileLeavesOutKeepTheirValuesAndUnknownKeysAreIgnored)
{
    rig.Start();
    FillEveryField(rig.save);
    // This record needs no folder, as it is only filled and encoded. Comparing the bytes shows at
    // once that no field beyond the two changed ones differs.
    SaveTemplate expected;
    FillEveryField(expected);
    expected.netcashSaved = 8;
    expected.savedPerks = {1};
    engine::LogCapture log;

    // shieldLevel and pets are keys the record does not know; they must neither fail the load nor
    // cause a warning.
    rig.PlantJson(SaveRig::kLocal, R"({"netcashSaved": 8, "savedPerks": [1], "shieldLevel": 3, "pets": {"cat": 1}})");
    EXPECT_TRUE(rig.save.Load(false));

    EXPECT_EQ(Encoded(rig.save), Encoded(expected));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// One malformed value. The name becomes part of the test's name, so gtest allows only letters,
// digits and underscores in it; warning is the piece of text looked for in the log.
struct BadValueCase {
    const char* name;
    const char* json;
    const char* warning;
};

class BadValueTest : public SaveValuesTest, public testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, IsDroppedWithAWarningAndTheFieldKeepsItsValue)
{
    SaveTemplate expected;
    FillEveryField(expected);
    // Opened before LoadOver, so that it catches what the load logs.
    engine::LogCapture log;

    LoadOver(GetParam().json);

    // The bad value must leave the whole record as filled, not just the field it was meant for.
    EXPECT_EQ(Encoded(rig.save), Encoded(expected));
    EXPECT_EQ(log.Count(GetParam().warning), 1) << log.lines().size() << " lines";
}

// The cases cover wrong JSON types for numbers, lists, vectors and the upgrade table, as well as
// numbers of the right type that do not fit: 2.5 is not cut to 2, and 1e39 is past the largest
// 32-bit float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    testing::Values(
        BadValueCase{"TextForAnInteger", R"({"netcoinSaved": "lots"})",
                     "netcoinSaved: expected an integer, got \"lots\""},
        BadValueCase{"FractionForAnInteger", R"({"levelIndex": 2.5})", "levelIndex: expected an integer, got 2.5"},
        BadValueCase{"BoolForAnInteger", R"({"tutorialCompleted": true})", "tutorialCompleted: expected an integer"},
        BadValueCase{"NullForANumber", R"({"savedHealth": null})", "savedHealth: expected a number, got null"},
        BadValueCase{"NumberPastFloats", R"({"savedTotalAmmo": 1e39})", "savedTotalAmmo: 1e+39 is no finite 32-bit"},
        BadValueCase{"NumberForAList", R"({"playerLoadout": 3})", "playerLoadout: expected a list of integers"},
        BadValueCase{"ArrayForAVector", R"({"defaultFireButtonPos": [1, 2]})",
                     "defaultFireButtonPos: expected an object with \"x\" and \"y\""},
        BadValueCase{"TextForAVectorPart", R"({"defaultWeaponSwapButtonPos": {"x": "left", "y": 93}})",
                     "defaultWeaponSwapButtonPos.x: expected a number"},
        BadValueCase{"ListForTheUpgrades", R"({"tempCollection": [1]})",
                     "tempCollection: expected an object with \"weaponUpgrades\""},
        BadValueCase{"ObjectForTheUpgradeList", R"({"tempCollection": {"weaponUpgrades": {"weaponID": 2}}})",
                     "tempCollection.weaponUpgrades: expected a list of upgrades"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return info.param.name; });

struct ClampCase {
    const char* name;
    const char* json;
    // A pointer to member, so that one test body can read whichever field the case writes.
    int SaveTemplate::*field;
    int expected;
    bool warned;
};

class IntegerRangeTest : public SaveValuesTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(IntegerRangeTest, IntegersPast32BitsAreClamped)
{
    engine::LogCapture log;
    LoadOver(GetParam().json);
    EXPECT_EQ(rig.save.*GetParam().field, GetParam().expected);
    // Checks both ways: a clamped value must be reported, and one that fits must not be.
    EXPECT_EQ(log.Contains("does not fit 32 bits"), GetParam().warned);
}

// 2147483647 is the largest int and passes silently; one more is clamped back to it with a
// warning. -3000000000 becomes -2147483648, and a number too long even for 64 bits still ends at
// the limit instead of wrapping. 12.0 is a whole number and is read as 12, unlike the 2.5 of the
// bad values.
INSTANTIATE_TEST_SUITE_P(
    Values, IntegerRangeTest,
    testing::Values(ClampCase{"Largest", R"({"netcoinSaved": 2147483647})", &SaveTemplate::netcoinSaved,
                              std::numeric_limits<int>::max(), false},
                    ClampCase{"PastTheLargest", R"({"netcoinSaved": 2147483648})", &SaveTemplate::netcoinSaved,
                              std::numeric_limits<int>::max(), true},
                    ClampCase{"PastTheSmallest", R"({"netcashSaved": -3000000000})", &SaveTemplate::netcashSaved,
                              std::numeric_limits<int>::min(), true},
                    ClampCase{"PastSixtyFourBits", R"({"netcashSaved": 123456789012345678901234567890})",
                              &SaveTemplate::netcashSaved, std::numeric_limits<int>::max(), true},
                    ClampCase{"WholeNumberWithAPoint", R"({"highestLevelCompletedCount": 12.0})",
                              &SaveTemplate::highestLevelCompletedCount, 12, false}),
    [](const testing::TestParamInfo<ClampCase>& info) { return info.param.name; });

// Of the six perks, "two", 3.5, 4294967296 and null are dropped with a warning each, leaving 1 and
// 3. 4294967296 is 2 to the 32nd; inside a list it is dropped, whereas a single integer field
// would clamp it. Of the four upgrades only the first is complete, and the warnings name the
// others by their index from 0.
TEST_F(SaveValuesTest, ListEntriesThatAreNo32BitIntegersAreDropped)
{
    engine::LogCapture log;
    LoadOver(R"({"savedPerks": [1, "two", 3.5, 4294967296, null, 3],
                 "tempCollection": {"weaponUpgrades": [{"weaponID": 2, "weaponLevel": 2}, {"weaponID": "x", "weaponLevel": 1},
                                                       {"weaponLevel": 3}, 7]}})");

    EXPECT_EQ(rig.save.savedPerks, (std::vector<int>{1, 3}));
    EXPECT_EQ(log.Count("savedPerks["), 4);
    // One entry also means that the two upgrades from the fill are gone: a list in the file
    // replaces the table.
    EXPECT_EQ(rig.save.weaponUpgradeUnlock.size(), 1u);
    EXPECT_TRUE(log.Contains("tempCollection.weaponUpgrades[1].weaponID: expected a 32-bit integer"));
    EXPECT_TRUE(log.Contains("tempCollection.weaponUpgrades[2]: expected \"weaponID\" and \"weaponLevel\""));
    EXPECT_TRUE(log.Contains("tempCollection.weaponUpgrades[3]: expected \"weaponID\""));
}

// JSON has no way to write NaN or infinity, so the default goes into the file instead: 0 for
// health, -1 for ammunition and 385 for the button's y. Each replacement is logged.
TEST_F(SaveValuesTest, ANumberThatIsNotFiniteIsSavedAsItsDefaultNeverAsNull)
{
    rig.Start();
    rig.save.savedHealth = std::numeric_limits<float>::quiet_NaN();
    rig.save.savedTotalAmmo = std::numeric_limits<float>::infinity();
    rig.save.defaultFireButtonPos.y = -std::numeric_limits<float>::infinity();
    engine::LogCapture log;

    rig.save.Save();
    rig.save.Flush();

    const engine::JsonValue document = rig.Document(SaveRig::kLocal);
    // The fallback of -7 differs from the expected 0, so a null or a text here could not pass for
    // the default.
    EXPECT_EQ(document.Find("savedHealth")->AsNumber(-7.0), 0.0);
    EXPECT_EQ(document.Find("savedTotalAmmo")->AsNumber(), -1.0);
    EXPECT_EQ(document.Find("defaultFireButtonPos")->Find("y")->AsNumber(), 385.0);
    // The record in memory is corrected as well, not only the file.
    EXPECT_EQ(rig.save.savedHealth, 0.0f);
    EXPECT_EQ(log.Count("is not a number that can be saved"), 3);
    EXPECT_TRUE(log.Contains("defaultFireButtonPos.y is not a number that can be saved; 385 is saved instead"));
}

struct UserNameCase {
    const char* name;
    // A std::string and not a literal, because one case builds a name of 120 characters.
    std::string username;
};

class UnsafeUserNameTest : public SaveValuesTest, public testing::WithParamInterface<UserNameCase> {};

TEST_P(UnsafeUserNameTest, NamesNoFileAndTheDefaultNameIsUsed)
{
    engine::LogCapture log;
    // Set before Start, so that the first load already meets the name.
    rig.save.username = GetParam().username;
    rig.Start();
    rig.save.Save();
    rig.save.Flush();

    EXPECT_EQ(rig.save.LocalFileName(), SaveRig::kLocal);
    EXPECT_TRUE(log.Contains("cannot name a file"));
    // The save lands under the default name, and nothing else may appear in the folder.
    EXPECT_EQ(rig.Files(), (std::vector<std::string>{std::string(SaveRig::kLocal)}));
    // Looks one level above the data folder, where "../x" would have put its file.
    EXPECT_EQ(rig.temp.Read("x_saveData.json"), "");
}

INSTANTIATE_TEST_SUITE_P(Names, UnsafeUserNameTest,
                         testing::Values(UserNameCase{"ParentFolder", "../x"}, UserNameCase{"Absolute", "/tmp/x"},
                                         UserNameCase{"SubFolder", "saves/x"}, UserNameCase{"Backslash", "..\\x"},
                                         UserNameCase{"ControlCharacter", "x\n"},
                                         UserNameCase{"TooLong", std::string(120, 'x')}),
                         [](const testing::TestParamInfo<UserNameCase>& info) { return info.param.name; });

TEST_F(SaveValuesTest, TheUserNameInAFileNeverRedirectsLaterSaves)
{
    // The user name forms the file name: "Ana" gives Ana_saveData.json, the file planted below.
    rig.save.username = "Ana";
    rig.Start();
    rig.PlantJson("Ana_saveData.json", R"({"username": "../elsewhere", "netcoinSaved": 5})");
    rig.save.Load(false);
    rig.save.netcoinSaved = 6;
    rig.save.Save();
    rig.save.Flush();

    // The load takes the coins from the file but not its user name, so the next save goes to the
    // same file and writes "Ana" over the foreign name.
    EXPECT_EQ(rig.save.username, "Ana");
    EXPECT_EQ(rig.save.netcoinSaved, 6);
    EXPECT_EQ(rig.Document("Ana_saveData.json").Find("netcoinSaved")->AsInteger(), 6);
    EXPECT_EQ(rig.Document("Ana_saveData.json").Find("username")->AsString(), "Ana");
    EXPECT_EQ(rig.temp.Read("elsewhere_saveData.json"), "");
}

// Gun 2 is saved at level 2 and then at level 3. The second save must update its entry, so the
// file lists the gun once, at level 3.
TEST_F(SaveValuesTest, TwoSavesKeepOneEntryPerUpgrade)
{
    rig.Start();
    rig.save.SaveWeaponUpgrade(2, 2);
    rig.save.Save();
    rig.save.SaveWeaponUpgrade(2, 3);
    rig.save.Save();
    rig.save.Flush();

    const engine::JsonValue document = rig.Document(SaveRig::kLocal);
    // A reference into document, which has to stay alive while list is used.
    const engine::JsonValue& list = *document.Find("tempCollection")->Find("weaponUpgrades");
    // ASSERT stops the test here, as the lines below index the first entry.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Find("weaponID")->AsInteger(), 2);
    EXPECT_EQ(list[0].Find("weaponLevel")->AsInteger(), 3);
    // The restarted record is a temporary that lives to the end of this statement, long enough for
    // the pointer into it to be read.
    EXPECT_EQ(rig.Restart()->FindWeaponUpgrade(2)->weaponLevel, 3);
}

// The fill leaves guns 2 and 5 in the table; after the load only gun 4 is there. It is listed at
// level 2 and then at level 3, and the later entry counts.
TEST_F(SaveValuesTest, ALoadReplacesTheUpgradeTableAndTheLastRepeatedEntryWins)
{
    engine::LogCapture log;
    LoadOver(R"({"tempCollection": {"weaponUpgrades": [{"weaponID": 4, "weaponLevel": 2},
                                                        {"weaponID": 4, "weaponLevel": 3}]}})");

    ASSERT_EQ(rig.save.weaponUpgradeUnlock.size(), 1u);
    EXPECT_EQ(rig.save.FindWeaponUpgrade(4)->weaponLevel, 3);
    EXPECT_EQ(rig.save.FindWeaponUpgrade(2), nullptr);
    EXPECT_TRUE(log.Contains("gun id 4 is listed more than once; the last entry is kept"));
}

// Without the tempCollection key the two filled upgrades stay. Only a list that is present
// replaces the table.
TEST_F(SaveValuesTest, AFileWithoutUpgradesLeavesTheTable)
{
    LoadOver(R"({"netcoinSaved": 1})");
    EXPECT_EQ(rig.save.weaponUpgradeUnlock.size(), 2u);
}

// The values a later version of the game could no longer use: guns, perks and levels it lacks.
class CheckedValuesTest : public SaveValuesTest {
protected:
    // Runs before LoadOver, so the catalogue and the build table are in place for its loads.
    CheckedValuesTest()
    {
        // Id 0 has no template, while ids 1 to 5 share one. The collection is filled before
        // Initialize is called on it.
        catalogue.weaponCollection = {{0, nullptr}, {1, &gun}, {2, &gun}, {3, &gun}, {4, &gun}, {5, &gun}};
        catalogue.Initialize();
        rig.save.weaponInventory = &catalogue;
        // Scenes get build indices in the order they are added: Boot is 0, Easy1 is 3 and Boss1 is
        // 7. Level 8 is therefore the first index outside the table.
        for (const char* scene : {"Boot", "Game", "Headquarters", "Easy1", "Easy2", "Medium1", "Hard1", "Boss1"})
            rig.world.scenes().AddToBuildTable(scene, [](engine::Scene&) { return true; });
    }

    // Only its address matters, as a non-null entry of the catalogue; its builder returns no
    // object. It is declared before the catalogue so that it outlives the entries pointing to it.
    engine::Template gun{"gun", [](engine::World&) -> engine::GameObject* { return nullptr; }};
    slowfire::WeaponInventory catalogue;
};

// Ids without a counterpart are dropped: guns 99, 77 and 42, perks 12 and -1, and level 40.
// Upgrade levels are clamped to 1 to 4 instead, so 9 becomes 4 and 0 becomes 1. The repeated gun 2
// in the loadout is no error and stays twice.
TEST_F(CheckedValuesTest, ValuesTheGameCannotUseAreDroppedOrClampedWithAWarning)
{
    engine::LogCapture log;
    LoadOver(R"({"playerLoadout": [2, 99, 2], "weaponPurchased": [3, 77],
                 "savedPerks": [0, 12, -1, 9], "levelIndex": 8, "easyLevelCompletedList": [3, 40, 4],
                 "tempCollection": {"weaponUpgrades": [{"weaponID": 1, "weaponLevel": 9},
                                                       {"weaponID": 42, "weaponLevel": 2},
                                                       {"weaponID": 2, "weaponLevel": 0},
                                                       {"weaponID": 3, "weaponLevel": 4}]}})");

    EXPECT_EQ(rig.save.playerLoadout, (std::vector<int>{2, 2}));
    EXPECT_EQ(rig.save.weaponPurchased, (std::vector<int>{3}));
    EXPECT_EQ(rig.save.savedPerks, (std::vector<int>{0, 9}));
    // A run at an unusable level is not moved to the nearest one: the index goes back to 0 and not
    // to 7.
    EXPECT_EQ(rig.save.levelIndex, 0);
    EXPECT_EQ(rig.save.easyLevelCompletedList, (std::vector<int>{3, 4}));
    // Guns 1, 2 and 3 remain; 42 was dropped.
    ASSERT_EQ(rig.save.weaponUpgradeUnlock.size(), 3u);
    EXPECT_EQ(rig.save.FindWeaponUpgrade(1)->weaponLevel, 4);
    EXPECT_EQ(rig.save.FindWeaponUpgrade(2)->weaponLevel, 1);
    EXPECT_EQ(rig.save.FindWeaponUpgrade(3)->weaponLevel, 4);
    EXPECT_TRUE(log.Contains("playerLoadout: 99 is no gun of the catalogue; dropped"));
    EXPECT_TRUE(log.Contains("weaponPurchased: 77 is no gun of the catalogue"));
    EXPECT_TRUE(log.Contains("the upgrade of gun id 42 is no gun of the catalogue"));
    EXPECT_TRUE(log.Contains("level 9 of gun id 1 is outside 1 to 4; 4 is used"));
    EXPECT_TRUE(log.Contains("level 0 of gun id 2 is outside 1 to 4; 1 is used"));
    EXPECT_EQ(log.Count("names no perk"), 2);
    EXPECT_TRUE(log.Contains("levelIndex: level 8 is not in the build table; the saved run is dropped"));
    EXPECT_TRUE(log.Contains("easyLevelCompletedList: 40 is no level of the build table"));
}

// Level 3 is accepted in the hard list although the table has Easy1 there: a list entry has to be
// in the build table, and its difficulty is not compared.
TEST_F(CheckedValuesTest, ValuesTheGameCanUseAreKeptWithoutAWord)
{
    engine::LogCapture log;
    LoadOver(R"({"playerLoadout": [1, 3], "savedPerks": [4], "levelIndex": 4, "hardLevelCompletedList": [3],
                 "tempCollection": {"weaponUpgrades": [{"weaponID": 2, "weaponLevel": 4}]}})");

    EXPECT_EQ(rig.save.playerLoadout, (std::vector<int>{1, 3}));
    EXPECT_EQ(rig.save.levelIndex, 4);
    EXPECT_EQ(rig.save.FindWeaponUpgrade(2)->weaponLevel, 4);
    // The log is opened before LoadOver, so the first load from the still empty folder has to be
    // silent too.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

struct ResetCase {
    const char* name;
    bool written; // OverwriteSave: the reset reaches the file too
};

class RunResetTest : public SaveValuesTest, public testing::WithParamInterface<ResetCase> {};

// Game over returns the run fields to their defaults; the player's progress stays.
TEST_P(RunResetTest, ResetsTheRunAndKeepsTheProgress)
{
    rig.Start();
    FillEveryField(rig.save);
    // Built apart from the record under test: filled the same way, then changed field by field as
    // a reset should. Coins, unlock level, purchases, upgrades and completed lists are not touched
    // here, so the comparison also proves that they survive.
    SaveTemplate expected;
    FillEveryField(expected);
    // A fresh record supplies the default values, so a changed default needs no edit in this test.
    const SaveTemplate defaults;
    expected.easyLevelCompleted = expected.mediumLevelCompleted = expected.hardLevelCompleted = 0;
    expected.bossLevelCompleted = 0;
    expected.weaponUnlockProgression = defaults.weaponUnlockProgression;
    expected.playerLoadout.clear();
    expected.savedPerks.clear();
    expected.levelIndex = defaults.levelIndex;
    expected.difficultyIndex = defaults.difficultyIndex;
    expected.levelCountInDifficulty = defaults.levelCountInDifficulty;
    expected.levelCompletedInSession = defaults.levelCompletedInSession;
    expected.savedHealth = defaults.savedHealth;
    expected.savedTotalAmmo = defaults.savedTotalAmmo;
    expected.perkUnlockCount = defaults.perkUnlockCount;

    if (GetParam().written)
        rig.save.OverwriteSave();
    else
        rig.save.SetDefaultValue();

    EXPECT_EQ(Encoded(rig.save), Encoded(expected));
    // SetDefaultValue is checked in memory only. After OverwriteSave a restarted record must read
    // the same reset values from the file, with no Save call in between.
    if (GetParam().written) {
        EXPECT_EQ(Encoded(*rig.Restart()), Encoded(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Resets, RunResetTest,
                         testing::Values(ResetCase{"SetDefaultValue", false}, ResetCase{"OverwriteSave", true}),
                         [](const testing::TestParamInfo<ResetCase>& info) { return info.param.name; });

} // namespace
