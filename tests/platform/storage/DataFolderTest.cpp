/*
 * Checks the folder that holds the game's files: whole-file writes, appends, moves with backups,
 * refused names and the choice of the root path. A write goes to a temporary file that is then
 * renamed over the target, and a simulated crash stops it just before that rename. The fixture
 * gives each test a fresh folder inside a temporary one, which leaves room to check that nothing
 * is touched outside it. The root tests need no folder, only arguments and environment variables.
 */
#include "platform/core/LogCapture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SafeFileName.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

class DataFolderTest : public testing::Test {
protected:
    testsupport::TempFolder temp;
    DataFolder folder{temp.PathOf("data")};
};

TEST_F(DataFolderTest, WritesReadsAndDeletesWholeFiles)
{
    ASSERT_TRUE(folder.usable());
    EXPECT_FALSE(folder.Exists("_saveData.json"));
    ASSERT_TRUE(folder.Write("_saveData.json", "first"));
    // The second text is longer and replaces the first entirely; a write does not append.
    ASSERT_TRUE(folder.Write("_saveData.json", "second, longer"));
    std::string contents;
    ASSERT_TRUE(folder.Read("_saveData.json", contents));
    EXPECT_EQ(contents, "second, longer");
    EXPECT_TRUE(folder.Delete("_saveData.json"));
    EXPECT_FALSE(folder.Exists("_saveData.json"));
    EXPECT_FALSE(folder.Read("_saveData.json", contents));
    EXPECT_TRUE(folder.Delete("_saveData.json")); // already gone
}

TEST_F(DataFolderTest, AnAppendAddsToTheEndOfAFileItMakesWhenMissing)
{
    EXPECT_TRUE(folder.Append("log.jsonl", "{\"n\":1}\n"));
    EXPECT_TRUE(folder.Append("log.jsonl", "{\"n\":2}\n"));
    std::string contents;
    ASSERT_TRUE(folder.Read("log.jsonl", contents));
    EXPECT_EQ(contents, "{\"n\":1}\n{\"n\":2}\n");
    LogCapture log;
    // Append must apply the same name check as the other calls; the path is then looked up
    // directly on disk, not through the folder that refused it.
    EXPECT_FALSE(folder.Append("../outside.jsonl", "x"));
    EXPECT_FALSE(std::filesystem::exists(temp.PathOf("outside.jsonl")));
}

TEST_F(DataFolderTest, WriteInterruptedBeforeTheRenameLeavesTheOldFileWhole)
{
    ASSERT_TRUE(folder.Write("Achievements.txt", "old contents"));
    // From here on writes stop after the temporary file is made, until the switch is turned off
    // again.
    folder.SimulateCrashBeforeRename(true);
    EXPECT_FALSE(folder.Write("Achievements.txt", "new contents that never land"));
    std::string contents;
    ASSERT_TRUE(folder.Read("Achievements.txt", contents));
    EXPECT_EQ(contents, "old contents");

    // The next write after the "restart" replaces the leftover temporary file and lands.
    folder.SimulateCrashBeforeRename(false);
    ASSERT_TRUE(folder.Write("Achievements.txt", "after restart"));
    ASSERT_TRUE(folder.Read("Achievements.txt", contents));
    EXPECT_EQ(contents, "after restart");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.root()))
        ++files;
    // Only the target remains: the leftover temporary file was reused and renamed, not left beside
    // a second one.
    EXPECT_EQ(files, 1);
}

// The names in the folder, sorted: no temporary file may be left behind.
std::vector<std::string> FilesIn(const DataFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.root()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadOf(const DataFolder& folder, std::string_view name)
{
    // A failed read gives an empty string, so a comparison with expected text also fails when the
    // file is missing.
    std::string contents;
    folder.Read(name, contents);
    return contents;
}

TEST_F(DataFolderTest, AWriteWithABackupKeepsTheFileItReplaces)
{
    ASSERT_TRUE(folder.Write("save", "one", "save.bak"));
    EXPECT_FALSE(folder.Exists("save.bak")); // nothing was replaced
    ASSERT_TRUE(folder.Write("save", "two", "save.bak"));
    ASSERT_TRUE(folder.Write("save", "three", "save.bak"));

    // The backup holds one generation: writing "three" moves "two" into it, and "one" is gone.
    EXPECT_EQ(ReadOf(folder, "save"), "three");
    EXPECT_EQ(ReadOf(folder, "save.bak"), "two");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"save", "save.bak"}));
}

TEST_F(DataFolderTest, AWriteStoppedBeforeTheRenameLeavesFileAndBackupAlone)
{
    ASSERT_TRUE(folder.Write("save", "one", "save.bak"));
    ASSERT_TRUE(folder.Write("save", "two", "save.bak"));
    // The third write must fail before it touches the backup. If the backup were renewed first, it
    // would hold "two" and the older "one" would be lost for a save that never landed.
    folder.SimulateCrashBeforeRename(true);
    EXPECT_FALSE(folder.Write("save", "three", "save.bak"));
    EXPECT_EQ(ReadOf(folder, "save"), "two");
    EXPECT_EQ(ReadOf(folder, "save.bak"), "one");
}

TEST_F(DataFolderTest, AMoveReplacesTheTargetInOneStepAndKeepsItsBackup)
{
    ASSERT_TRUE(folder.Write("local", "old"));
    ASSERT_TRUE(folder.Write("cloud", "new"));

    // The old target becomes the backup and the source name disappears, so two files remain, not
    // three.
    EXPECT_TRUE(folder.Move("cloud", "local", "local.bak"));

    EXPECT_EQ(ReadOf(folder, "local"), "new");
    EXPECT_EQ(ReadOf(folder, "local.bak"), "old");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"local", "local.bak"}));
}

TEST_F(DataFolderTest, MovingAMissingFileSaysNothingMoved)
{
    ASSERT_TRUE(folder.Write("local", "kept"));
    LogCapture log;
    // The missing source has to be noticed before the target is set aside as a backup; otherwise
    // "local" would vanish with nothing to take its place.
    EXPECT_FALSE(folder.Move("cloud", "local", "local.bak"));
    EXPECT_TRUE(log.Contains("Could not move 'cloud' to 'local': there is no file to move"));
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"local"}));
    EXPECT_EQ(ReadOf(folder, "local"), "kept");
}

TEST_F(DataFolderTest, UnsafeNamesAreRefusedAndNeverFollowed)
{
    temp.Write("outside.txt", "secret");
    const std::string absolute = temp.PathOf("outside.txt");
    // One character past the limit; the limit itself is accepted further down.
    const std::string tooLong(kMaxFileNameLength + 1, 'a');
    // The names cover a parent path, a subfolder, an absolute path, an empty name, the parent
    // folder itself, a backslash, excess length and a control character.
    for (const std::string& name : {std::string("../outside.txt"), std::string("sub/file.txt"), absolute,
                                    std::string(""), std::string(".."), std::string("a\\b"), tooLong,
                                    std::string("bad\nname")}) {
        // A new capture for each name starts the count at zero, so the four calls below must log
        // exactly one refusal each.
        LogCapture log;
        std::string contents;
        EXPECT_FALSE(folder.Read(name, contents)) << name;
        EXPECT_FALSE(folder.Write(name, "x")) << name;
        EXPECT_FALSE(folder.Exists(name)) << name;
        EXPECT_FALSE(folder.Delete(name)) << name;
        EXPECT_EQ(log.Count("Refused the file name"), 4) << name;
    }
    // The file exists and both a write and a delete were aimed at it, by relative and by absolute
    // path, so its unchanged text shows that neither got through.
    EXPECT_EQ(temp.Read("outside.txt"), "secret");
    EXPECT_TRUE(IsSafeFileName(std::string(kMaxFileNameLength, 'a')));
    EXPECT_TRUE(IsSafeFileName("Player One_saveData.json"));
}

TEST(DataFolderRootTest, CommandLineNamesTheFolder)
{
    const char* spaced[] = {"slowfire", "--headless", "--data-dir", "/tmp/run one"};
    // The value may be a separate argument, spaces included, or be joined to the flag by an equals
    // sign.
    EXPECT_EQ(DataFolder::RootFromArguments(4, spaced), "/tmp/run one");
    const char* joined[] = {"slowfire", "--data-dir=/tmp/run2"};
    EXPECT_EQ(DataFolder::RootFromArguments(2, joined), "/tmp/run2");
    const char* missing[] = {"slowfire", "--data-dir"};
    // The flag comes last with no value after it, so reading on would run past the arguments; the
    // default root is used instead.
    EXPECT_EQ(DataFolder::RootFromArguments(2, missing), DataFolder::DefaultRoot());
}

TEST(DataFolderRootTest, DefaultsToTheXdgDataFolderWhenItIsAbsolute)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before the variable is changed, because setenv may invalidate the text that getenv
    // pointed to.
    const std::string restore = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/var/tmp/xdg", 1);
    EXPECT_EQ(DataFolder::DefaultRoot(), "/var/tmp/xdg/slowfire");
    setenv("XDG_DATA_HOME", "relative/xdg", 1);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    // A relative value is ignored as if it were unset, and the path is built from HOME, or from
    // "." when there is no HOME.
    EXPECT_EQ(DataFolder::DefaultRoot(), home + "/.local/share/slowfire");
    // The environment belongs to the whole process, so it is put back for later tests. A variable
    // that was not set is removed rather than set to an empty text.
    if (saved)
        setenv("XDG_DATA_HOME", restore.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
