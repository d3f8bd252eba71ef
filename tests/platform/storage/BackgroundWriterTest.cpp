/*
 * Checks that writes handed to a background writer reach the data folder, keep their backups and
 * report failure late. Write accepts or refuses a file at once, while Flush waits for the accepted
 * ones and tells whether they landed. The tests then read the folder directly, so they flush or
 * destroy the writer first.
 */
#include "platform/core/LogCapture.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

class BackgroundWriterTest : public testing::Test {
protected:
    // The result of Read is ignored, so a missing file comes back as an empty string.
    std::string ReadOf(std::string_view name) const
    {
        std::string contents;
        folder.Read(name, contents);
        return contents;
    }

    // The order matters: the folder needs the temporary path and the writer needs the folder.
    // Destruction runs backwards, so the writer ends while its folder still exists.
    testsupport::TempFolder temp;
    DataFolder folder{temp.PathOf("data")};
    BackgroundWriter writer{folder};
};

TEST_F(BackgroundWriterTest, ABurstOfWritesLandsAsTheNewestOfEachFile)
{
    constexpr int kBurst = 200;
    std::string bytes;
    for (int i = 0; i < kBurst; ++i) {
        bytes = "save " + std::to_string(i);
        ASSERT_TRUE(writer.Write(i % 2 == 0 ? "a" : "b", bytes));
    }
    EXPECT_TRUE(writer.Flush());

    // With 200 writes, the last even number is 198 for "a" and the last odd one is 199 for "b".
    EXPECT_EQ(ReadOf("a"), "save " + std::to_string(kBurst - 2));
    EXPECT_EQ(ReadOf("b"), "save " + std::to_string(kBurst - 1));
    // How many writes are overtaken by newer ones depends on timing, so only the bounds are fixed:
    // one for each file, up to one for each call.
    EXPECT_GE(writer.filesWritten(), 2);
    EXPECT_LE(writer.filesWritten(), kBurst);
}

TEST_F(BackgroundWriterTest, WritesKeepTheirBackup)
{
    std::string bytes = "first";
    writer.Write("save", bytes, "save.bak");
    // Without this flush the second write could replace the first while it waits, and there would
    // be nothing to back up.
    writer.Flush();
    bytes = "second";
    writer.Write("save", bytes, "save.bak");
    writer.Flush();
    EXPECT_EQ(ReadOf("save"), "second");
    EXPECT_EQ(ReadOf("save.bak"), "first");
}

TEST_F(BackgroundWriterTest, AFailedWriteIsLoggedOnTheCallersThreadAtTheFlush)
{
    folder.SimulateCrashBeforeRename(true);
    LogCapture log;
    std::string bytes = "never lands";
    // Acceptance says only that the write was queued; the failure shows at the flush.
    ASSERT_TRUE(writer.Write("save", bytes));

    EXPECT_FALSE(writer.Flush());

    EXPECT_EQ(log.Count("Could not write 'save': stopped before the rename"), 1);
    EXPECT_FALSE(folder.Exists("save"));
    EXPECT_EQ(writer.filesWritten(), 0);
}

TEST_F(BackgroundWriterTest, ARefusedNameIsNeverQueued)
{
    LogCapture log;
    std::string bytes = "x";
    EXPECT_FALSE(writer.Write("../outside", bytes));
    EXPECT_TRUE(log.Contains("Refused the file name \"../outside\""));
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(temp.Read("outside"), "");
}

TEST(BackgroundWriterLifetimeTest, DestroyingTheWriterFinishesWhatWasHandedOver)
{
    testsupport::TempFolder temp;
    DataFolder folder{temp.PathOf("data")};
    {
        // The writer's scope ends without a Flush, so its destructor alone has to finish the
        // write.
        BackgroundWriter writer(folder);
        std::string bytes = "handed over just before quitting";
        writer.Write("save", bytes);
    }
    std::string contents;
    ASSERT_TRUE(folder.Read("save", contents));
    EXPECT_EQ(contents, "handed over just before quitting");
}

} // namespace
