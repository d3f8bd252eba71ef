/*
 * Exercises the save record against a data folder: first start, save and reload, backup, damaged
 * or missing files, the cloud copy and grouped writes. Most tests start the rig, change fields,
 * call Save and then Flush, because a save may still be pending when its file is to be inspected.
 * Restart gives a second record read from the same folder, which shows what really reached the
 * disk, while rig.save stands for the game still in play. The rig also counts load notifications
 * and collects the messages meant for the player.
 */
#include "SaveRig.h"

#include "persistence/SaveEnvelope.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/Storage.h"
#include "signals/GameManagerSignals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;
using slowfire::SaveTemplate;

namespace {

class SaveFilesTest : public testing::Test {
protected:
    SaveRig rig;
};

// The fields are first set to other values, so the checks prove that the load put the starting
// values back and did not merely leave them alone.
TEST_F(SaveFilesTest, FirstStartWithoutAFileGivesTheStartingRecordAndWritesNothing)
{
    rig.save.netcoinSaved = 70;
    rig.save.weaponUnlockLevel = 9;
    rig.save.levelIndex = 4;
    bool called = false;
    rig.save.UseDataFolder(rig.folder);

    EXPECT_FALSE(rig.save.Load(false, SaveTemplate::Callback::Bind(&called, [c = &called] { *c = true; })));

    EXPECT_EQ(rig.save.netcoinSaved, 0);
    EXPECT_EQ(rig.save.weaponUnlockLevel, 3);
    EXPECT_EQ(rig.save.tutorialCompleted, 0);
    EXPECT_EQ(rig.save.levelIndex, 0);
    EXPECT_EQ(rig.save.savedTotalAmmo, -1.0f);
    EXPECT_EQ(rig.save.levelCompletedInSession, -1);
    // The load is announced even though no file was found, while the callback stays silent.
    EXPECT_EQ(rig.loads, 1);
    EXPECT_FALSE(called);
    rig.save.Flush();
    EXPECT_TRUE(rig.Files().empty());
}

// Comparing the encoded forms covers every stored field at once; the single checks after it guard
// against values that encode alike but were filled wrongly.
TEST_F(SaveFilesTest, ASavedRecordReadsBackWholeWithItsKeysInOrder)
{
    rig.Start();
    FillEveryField(rig.save);
    ASSERT_TRUE(rig.save.Save());

    const std::unique_ptr<SaveTemplate> restarted = rig.Restart();

    EXPECT_EQ(KeysOf(rig.Document(SaveRig::kLocal)), kSaveKeys);
    EXPECT_EQ(Encoded(*restarted), Encoded(rig.save));
    EXPECT_EQ(restarted->playerLoadout, (std::vector<int>{3, 3, 5}));
    EXPECT_EQ(restarted->savedTotalAmmo, 180.25f);
    EXPECT_EQ(restarted->defaultFireButtonPos, (engine::Vector2{-380.0f, 390.0f}));
    ASSERT_NE(restarted->FindWeaponUpgrade(2), nullptr);
    EXPECT_EQ(restarted->FindWeaponUpgrade(2)->weaponLevel, 3);
}

// The expected fragments pin the text format itself: four spaces per level, a trailing ".0" on
// whole floats and an empty list on one line.
TEST_F(SaveFilesTest, TheFileIsTheEnvelopeAroundPrettyPrintedJson)
{
    rig.Start();
    rig.save.Save();
    rig.save.Flush();
    const std::string bytes = rig.Read(SaveRig::kLocal);
    std::string_view text;
    std::string fault;

    ASSERT_TRUE(slowfire::SaveEnvelope::Decode(bytes, text, fault)) << fault;
    EXPECT_EQ(bytes, Encoded(rig.save));
    EXPECT_NE(text.find("\n    \"netcoinSaved\": 0,"), std::string_view::npos);
    EXPECT_NE(text.find("\"defaultFireButtonPos\": {\n        \"x\": -385.0,\n        \"y\": 385.0\n    }"),
              std::string_view::npos);
    EXPECT_NE(text.find("\"tempCollection\": {\n        \"weaponUpgrades\": []\n    }"), std::string_view::npos);
}

// Counterpart to the first start without a file. The count of 2 is the load made by Start plus
// this one.
TEST_F(SaveFilesTest, TheLoadCallbackRunsOnlyWhenAFileWasRead)
{
    rig.Start();
    rig.save.Save();
    int called = 0;
    EXPECT_TRUE(rig.save.Load(false, SaveTemplate::Callback::Bind(&called, [c = &called] { ++*c; })));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(rig.loads, 2);
}

// A record that has not been loaded still holds its starting values, so letting it save would
// replace the stored 900 with 0.
TEST_F(SaveFilesTest, ASaveBeforeTheFirstLoadIsRefusedSoTheFileIsNotReplacedUnseen)
{
    rig.PlantJson(SaveRig::kLocal, R"({"netcoinSaved": 900})");
    rig.save.UseDataFolder(rig.folder);
    engine::LogCapture log;

    EXPECT_FALSE(rig.save.Save());

    EXPECT_TRUE(log.Contains("not saved: the save file has not been loaded yet"));
    EXPECT_EQ(rig.Restart()->netcoinSaved, 900);
}

TEST_F(SaveFilesTest, WithoutAFolderNothingIsReadOrWritten)
{
    engine::LogCapture log;
    EXPECT_FALSE(rig.save.Load(false));
    EXPECT_FALSE(rig.save.Save());
    EXPECT_TRUE(rig.save.GetBinaryData().empty());
    // One message for each of the three calls above.
    EXPECT_EQ(log.Count("no data folder is set"), 3);
    EXPECT_EQ(rig.loads, 0);
}

// Leaves out UseDataFolder, so the folder can only have come from the storage system when the
// world started.
TEST_F(SaveFilesTest, TheFolderComesFromTheWorldsStorage)
{
    rig.world.AddSystem<engine::Storage>(rig.folder);
    ASSERT_TRUE(rig.save.OnWorldStart());
    rig.save.Load(false);
    rig.save.netcashSaved = 12;
    rig.save.Save();

    EXPECT_EQ(rig.Restart()->netcashSaved, 12);
}

// Flushing after each save makes sure the first file is complete before the second one pushes it
// into the backup.
TEST_F(SaveFilesTest, ThePreviousFileStaysAsTheBackup)
{
    rig.Start();
    rig.save.netcoinSaved = 10;
    rig.save.Save();
    rig.save.Flush();
    const std::string first = rig.Read(SaveRig::kLocal);
    rig.save.netcoinSaved = 20;
    rig.save.Save();
    rig.save.Flush();

    EXPECT_EQ(rig.Read(SaveRig::kBackup), first);
    EXPECT_EQ(rig.Document(SaveRig::kLocal).Find("netcoinSaved")->AsInteger(), 20);
    EXPECT_EQ(rig.Files(), (std::vector<std::string>{std::string(SaveRig::kLocal), std::string(SaveRig::kBackup)}));
}

TEST_F(SaveFilesTest, AWriteKilledBeforeTheRenameKeepsTheOldFile)
{
    rig.Start();
    rig.save.netcoinSaved = 10;
    rig.save.Save();
    rig.save.Flush();
    const std::string old = rig.Read(SaveRig::kLocal);
    engine::LogCapture log;

    // The new content is written but the step that puts it in place is skipped, as if the process
    // had died in between.
    rig.folder.SimulateCrashBeforeRename(true);
    rig.save.netcoinSaved = 99;
    rig.save.Save();
    rig.save.Flush();

    EXPECT_EQ(rig.Read(SaveRig::kLocal), old);
    EXPECT_TRUE(log.Contains("stopped before the rename"));
    // Switched off again so that the restart works on a normal folder.
    rig.folder.SimulateCrashBeforeRename(false);
    EXPECT_EQ(rig.Restart()->netcoinSaved, 10);
}

struct DamageCase {
    const char* name;
    std::string bytes;
};

// Half of a valid file keeps its head but loses the end of its text, so it fails at the length
// check and not at the first bytes.
std::string GoodFileCut()
{
    SaveTemplate record;
    std::string bytes = Encoded(record);
    return bytes.substr(0, bytes.size() / 2);
}

// Wraps any text in a valid envelope, so a case can get past Decode and fail in the JSON stage.
std::string Enveloped(std::string_view json)
{
    std::string bytes;
    slowfire::SaveEnvelope::Encode(json, bytes);
    return bytes;
}

class DamagedSaveTest : public SaveFilesTest, public testing::WithParamInterface<DamageCase> {
protected:
    // A good save of 10, then of 20 (its backup holds 10), then the file is damaged.
    void SaveTwiceThenDamage()
    {
        rig.Start();
        rig.save.netcoinSaved = 10;
        rig.save.Save();
        rig.save.Flush();
        rig.save.netcoinSaved = 20;
        rig.save.Save();
        rig.save.Flush();
        rig.Plant(SaveRig::kLocal, GetParam().bytes);
    }
};

// The damaged bytes are kept under a ".corrupt" name rather than deleted, and the record falls
// back to 10, one save behind the lost 20.
TEST_P(DamagedSaveTest, IsSetAsideAndTheBackupIsRead)
{
    SaveTwiceThenDamage();
    engine::LogCapture log;

    const std::unique_ptr<SaveTemplate> restarted = rig.Restart();

    EXPECT_EQ(restarted->netcoinSaved, 10);
    EXPECT_EQ(rig.Read(std::string(SaveRig::kLocal) + ".corrupt"), GetParam().bytes);
    // Reading the backup does not recreate the local file; that waits for the next save.
    EXPECT_FALSE(rig.Exists(SaveRig::kLocal));
    EXPECT_EQ(rig.messages, (std::vector<std::string>{std::string(SaveTemplate::kRestoredMessage)}));
    EXPECT_EQ(log.Count("is damaged"), 1);

    // The next save writes a new file; the damaged one stays aside.
    restarted->Save();
    restarted->Flush();
    EXPECT_EQ(rig.Document(SaveRig::kLocal).Find("netcoinSaved")->AsInteger(), 10);
    EXPECT_EQ(rig.Read(std::string(SaveRig::kLocal) + ".corrupt"), GetParam().bytes);
}

// A fresh record has no progress to protect, so with both files unreadable it takes the starting
// values and tells the player so.
TEST_P(DamagedSaveTest, WithADamagedBackupTooTheFirstLoadStartsAnew)
{
    SaveTwiceThenDamage();
    rig.Plant(SaveRig::kBackup, GetParam().bytes);

    const std::unique_ptr<SaveTemplate> restarted = rig.Restart();

    EXPECT_EQ(restarted->netcoinSaved, 0);
    EXPECT_TRUE(rig.Exists(std::string(SaveRig::kBackup) + ".corrupt"));
    EXPECT_EQ(rig.messages, (std::vector<std::string>{std::string(SaveTemplate::kStartedAnewMessage)}));
}

// The same damage met by a record that has already loaded. The 35 in memory was not saved and is
// better than anything on disk, so it must not be reset.
TEST_P(DamagedSaveTest, ALaterLoadKeepsTheProgressInPlay)
{
    SaveTwiceThenDamage();
    rig.Plant(SaveRig::kBackup, GetParam().bytes);
    rig.save.netcoinSaved = 35;

    EXPECT_FALSE(rig.save.Load(false));

    EXPECT_EQ(rig.save.netcoinSaved, 35);
    EXPECT_EQ(rig.messages, (std::vector<std::string>{std::string(SaveTemplate::kKeptMessage)}));
}

// The first three cases fail at the envelope. The other three have a good envelope and fail later:
// unfinished JSON, an array where an object is needed, and 1e999, which is beyond the range of a
// double.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedSaveTest,
                         testing::Values(DamageCase{"ZeroBytes", ""}, DamageCase{"CutInHalf", GoodFileCut()},
                                         DamageCase{"PlainText", "netcoinSaved = 5000"},
                                         DamageCase{"BrokenJson", Enveloped("{\"netcoinSaved\": ")},
                                         DamageCase{"JsonArray", Enveloped("[1, 2]")},
                                         DamageCase{"NumberTooLarge", Enveloped("{\"netcoinSaved\": 1e999}")}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// With both files gone, a first load would reset to the starting values; a reload must not, or the
// player would lose what is in memory.
TEST_F(SaveFilesTest, AMissingFileOnAReloadKeepsTheProgressInPlay)
{
    rig.Start();
    rig.save.netcoinSaved = 500;
    rig.save.weaponUnlockLevel = 6;
    rig.save.tutorialCompleted = 1;
    rig.save.Save();
    rig.save.Flush();
    rig.folder.Delete(SaveRig::kLocal);
    rig.folder.Delete(SaveRig::kBackup);
    engine::LogCapture log;

    EXPECT_FALSE(rig.save.Load(false));

    EXPECT_EQ(rig.save.netcoinSaved, 500);
    EXPECT_EQ(rig.save.weaponUnlockLevel, 6);
    EXPECT_EQ(rig.save.tutorialCompleted, 1);
    EXPECT_TRUE(log.Contains("Bytereaver_saveData.json is missing; the progress in play is kept"));
    // The failed reload is announced as well, so listeners are called after it too.
    EXPECT_EQ(rig.loads, 2);
}

// Like the damaged case it falls back to the previous save, but nothing is shown to the player.
TEST_F(SaveFilesTest, AMissingFileWithABackupReadsTheBackup)
{
    rig.Start();
    rig.save.netcoinSaved = 10;
    rig.save.Save();
    rig.save.Flush();
    rig.save.netcoinSaved = 20;
    rig.save.Save();
    rig.save.Flush();
    rig.folder.Delete(SaveRig::kLocal);

    EXPECT_EQ(rig.Restart()->netcoinSaved, 10);
    EXPECT_TRUE(rig.messages.empty());
}

// There is no Flush here on purpose: GetBinaryData has to finish the pending save itself, or the
// bytes would be missing or out of date.
TEST_F(SaveFilesTest, GetBinaryDataIsTheLocalFileAfterThePendingSaves)
{
    rig.Start();
    rig.save.netcoinSaved = 31;
    rig.save.Save();

    const std::vector<std::uint8_t> data = rig.save.GetBinaryData();

    const std::string file = rig.Read(SaveRig::kLocal);
    EXPECT_EQ(std::string(data.begin(), data.end()), file);
    EXPECT_EQ(file, Encoded(rig.save));
}

// The cloud copy of another device: its bytes are stored unchanged and read into the record.
std::vector<std::uint8_t> CloudCopy(int netcoin)
{
    SaveTemplate other;
    other.netcoinSaved = netcoin;
    // An upgrade the local record does not have, so a test can tell replacing from merging.
    other.SaveWeaponUpgrade(4, 2);
    const std::string bytes = Encoded(other);
    return {bytes.begin(), bytes.end()};
}

TEST_F(SaveFilesTest, ADownloadedCopyIsStoredUnchangedAndReadWithoutMergingUpgrades)
{
    rig.Start();
    rig.save.SaveWeaponUpgrade(1, 3);
    const std::vector<std::uint8_t> data = CloudCopy(777);

    ASSERT_TRUE(rig.save.WriteTempDataOnFile(data));

    const std::string stored = rig.Read(SaveRig::kCloud);
    EXPECT_EQ(std::vector<std::uint8_t>(stored.begin(), stored.end()), data);
    EXPECT_EQ(rig.save.netcoinSaved, 777);
    // Weapon 1 was upgraded locally and weapon 4 in the copy. A merge would leave two entries; one
    // entry, for weapon 4, shows that the list was replaced.
    EXPECT_EQ(rig.save.weaponUpgradeUnlock.size(), 1u);
    EXPECT_NE(rig.save.FindWeaponUpgrade(4), nullptr);
    EXPECT_EQ(rig.loads, 2);
}

// Three states follow each other: 5 on disk, 900 in the cloud copy, and 6 in a save not yet
// flushed. Afterwards the local file must hold 900 and the backup 6.
TEST_F(SaveFilesTest, ACloudCopyBecomesTheLocalSaveInOneRename)
{
    rig.Start();
    rig.save.netcoinSaved = 5;
    rig.save.Save();
    rig.save.Flush();
    const std::string local = rig.Read(SaveRig::kLocal);
    rig.save.WriteTempDataOnFile(CloudCopy(900));
    rig.save.netcoinSaved = 6;
    rig.save.Save(); // still on its way: it must not land over the promoted copy
    int renamed = 0;

    EXPECT_TRUE(rig.save.RenameTempData(SaveTemplate::Callback::Bind(&renamed, [r = &renamed] { ++*r; })));

    // Gives a save that was still queued the chance to land, so an overwrite of the promoted copy
    // would be caught below.
    rig.save.Flush();
    EXPECT_EQ(renamed, 1);
    EXPECT_FALSE(rig.Exists(SaveRig::kCloud));
    const std::vector<std::uint8_t> cloud = CloudCopy(900);
    EXPECT_EQ(rig.Read(SaveRig::kLocal), std::string(cloud.begin(), cloud.end()));
    // The pending save was written before the rename, and the rename then moved it to the backup,
    // so the latest local progress is not lost.
    EXPECT_EQ(rig.Document(SaveRig::kBackup).Find("netcoinSaved")->AsInteger(), 6);
    EXPECT_NE(rig.Read(SaveRig::kBackup), local);
}

// The result, the callback that stays silent and the log line must agree that nothing moved, and
// the local file must be untouched.
TEST_F(SaveFilesTest, RenamingWithoutACloudCopyReportsThatNothingMoved)
{
    rig.Start();
    rig.save.Save();
    rig.save.Flush();
    const std::string local = rig.Read(SaveRig::kLocal);
    engine::LogCapture log;
    int renamed = 0;

    EXPECT_FALSE(rig.save.RenameTempData(SaveTemplate::Callback::Bind(&renamed, [r = &renamed] { ++*r; })));

    EXPECT_EQ(renamed, 0);
    EXPECT_TRUE(log.Contains("there is no cloud copy Bytereaver_CloudsaveData.json"));
    EXPECT_EQ(rig.Read(SaveRig::kLocal), local);
}

// The copy is checked before it takes the local file's place. Failing that check sets it aside as
// ".corrupt" and tells the player that the progress was kept.
TEST_F(SaveFilesTest, ADamagedCloudCopyNeverReplacesTheLocalSave)
{
    rig.Start();
    rig.save.netcoinSaved = 40;
    rig.save.Save();
    rig.save.Flush();
    rig.Plant(SaveRig::kCloud, "half a download");

    EXPECT_FALSE(rig.save.RenameTempData());

    EXPECT_EQ(rig.Restart()->netcoinSaved, 40);
    EXPECT_EQ(rig.Read(std::string(SaveRig::kCloud) + ".corrupt"), "half a download");
    EXPECT_EQ(rig.messages, (std::vector<std::string>{std::string(SaveTemplate::kKeptMessage)}));
}

// Not finding a cloud copy is no reason to reset the record, but the attempt still raises the load
// notification, hence 2.
TEST_F(SaveFilesTest, ALoadOfAMissingCloudCopyLeavesTheRecord)
{
    rig.Start();
    rig.save.netcoinSaved = 64;
    EXPECT_FALSE(rig.save.LoadTempData());
    EXPECT_EQ(rig.save.netcoinSaved, 64);
    EXPECT_EQ(rig.loads, 2);
}

// At a death the reward, the counters and the best run are saved at once, and the run is
// reset in the same write: a kill of the game in between cannot resume the run with the reward paid.
TEST_F(SaveFilesTest, TheRewardAndTheRunResetOfADeathReachTheFileInOneWrite)
{
    rig.Start();
    rig.save.levelIndex = 6;
    rig.save.easyLevelCompleted = 2;
    rig.save.Save();
    rig.save.Flush();
    // Taken after the Flush, so the setup save is not counted in the difference.
    const int64_t writesBefore = rig.save.FilesWritten();
    SaveTemplate& save = rig.save;
    // Two independent listeners that each save, as separate parts of a game would. Without
    // grouping, these saves and the reset could reach the disk as several files with half-finished
    // states.
    slowfire::GameManagerSignals::onGameOver.Add(&save, [s = &save] {
        s->netcoinSaved += 150;
        s->Save();
    });
    slowfire::GameManagerSignals::onGameOver.Add(&save, [s = &save] {
        s->easyLevelCompleted = 0;
        s->highestLevelCompletedCount = 8;
        s->Save();
    });

    {
        // While this object lives, saves are held back, and they are written together when it goes
        // out of scope. The inner block therefore has to close before Flush.
        SaveTemplate::Batch death(save);
        slowfire::GameManagerSignals::onGameOver.Raise();
        // Resets the run, taking levelIndex from 6 to 0, within the same batch as the reward.
        save.OverwriteSave();
    }
    save.Flush();

    EXPECT_EQ(save.FilesWritten(), writesBefore + 1);
    const std::unique_ptr<SaveTemplate> restarted = rig.Restart();
    // All three values come from the one write: 150 is the reward on top of 0, 8 the new best run,
    // and 0 the reset level.
    EXPECT_EQ(restarted->netcoinSaved, 150);
    EXPECT_EQ(restarted->highestLevelCompletedCount, 8);
    EXPECT_EQ(restarted->levelIndex, 0);
}

TEST_F(SaveFilesTest, ASaveCallbackRunsOnceTheFileIsOnDisk)
{
    rig.Start();
    rig.save.netcoinSaved = 3;
    std::string seen;
    SaveRig* r = &rig;
    std::string* s = &seen;
    // The callback reads the file itself, so it would capture old or empty content if it ran
    // before the write. No Flush follows, so it must have run by the time Save returns.
    rig.save.Save(SaveTemplate::Callback::Bind(&seen, [r, s] { *s = r->Read(SaveRig::kLocal); }));
    EXPECT_EQ(seen, Encoded(rig.save));
}

} // namespace
