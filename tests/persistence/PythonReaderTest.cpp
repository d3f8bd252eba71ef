#include "SaveRig.h"

#include "persistence/SaveFileReader.h"
#include "platform/storage/JsonText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

using namespace testing_support;
using slowfire::SaveTemplate;

// The save files are read back by tests/persistence/read_save.py, a reader written from the
// file format alone, so the game's own codec cannot agree with itself on a wrong format.
namespace {

struct ReaderRun {
    int status = -1;
    std::string output;
};

ReaderRun RunReader(const std::string& path)
{
    const std::string command =
        std::string(SLOWFIRE_PYTHON) + " " + SLOWFIRE_SAVE_READER + " '" + path + "' 2>&1";
    ReaderRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char chunk[4096];
    for (size_t read; (read = fread(chunk, 1, sizeof(chunk), pipe)) > 0;)
        run.output.append(chunk, read);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class PythonReaderTest : public testing::Test {
protected:
    SaveRig rig;
};

TEST_F(PythonReaderTest, AnIndependentReaderFindsTheSameRecord)
{
    rig.save.username = "Bytéreaver ☃";
    rig.Start();
    FillEveryField(rig.save);
    for (int level = 0; level < 200; ++level)
        rig.save.mediumLevelCompletedList.push_back(1000 + level);
    rig.save.Save();
    rig.save.Flush();

    const ReaderRun run = RunReader(rig.folder.root() + "/" + rig.save.LocalFileName());

    ASSERT_EQ(run.status, 0) << run.output;
    engine::JsonValue read;
    std::string fault;
    ASSERT_TRUE(engine::ParseJson(run.output, read, fault)) << fault;
    EXPECT_EQ(KeysOf(read), kSaveKeys);
    EXPECT_EQ(read.Find("username")->AsString(), "Bytéreaver ☃");
    EXPECT_EQ(read.Find("mediumLevelCompletedList")->size(), 201u);

    SaveTemplate fromPython;
    fromPython.username = rig.save.username;
    slowfire::SaveFileReader reader(read, "read_save.py");
    fromPython.ReflectStored(reader);
    fromPython.OnAfterDeserialize();
    EXPECT_EQ(Encoded(fromPython), Encoded(rig.save));
}

struct BrokenCase {
    const char* name;
    size_t cut;     // bytes kept from the end of a good file
    char lastByte;  // replaces the final byte when not 0
};

class PythonReaderRefusalTest : public PythonReaderTest, public testing::WithParamInterface<BrokenCase> {};

// The reader is a real check: it refuses what the format refuses.
TEST_P(PythonReaderRefusalTest, RefusesABrokenFile)
{
    std::string bytes = Encoded(rig.save);
    bytes.resize(bytes.size() - GetParam().cut);
    if (GetParam().lastByte)
        bytes.back() = GetParam().lastByte;
    rig.Plant(SaveRig::kLocal, bytes);

    const ReaderRun run = RunReader(rig.folder.root() + "/" + std::string(SaveRig::kLocal));

    EXPECT_EQ(run.status, 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Broken, PythonReaderRefusalTest,
                         testing::Values(BrokenCase{"CutAtTheEnd", 1, 0}, BrokenCase{"CutInTheText", 40, 0},
                                         BrokenCase{"WrongEndByte", 0, '\x0C'}),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

} // namespace
