#include "FuzzTargets.h"

#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The inputs kept for the fuzz targets (fuzz/seeds/<target>, and fuzz/regressions/<target>:
// those that once found a fault) hold every target's property in the normal suite, built
// by the usual compiler; scripts/fuzz.sh searches further.
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> KeptInputs(std::string_view target)
{
    std::vector<fs::path> files;
    for (const char* kind : {"seeds", "regressions"}) {
        const fs::path folder = fs::path(SLOWFIRE_FUZZ_INPUTS) / kind / target;
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    return files;
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FuzzInputsTest : public testing::TestWithParam<fuzzing::Target> {};

TEST_P(FuzzInputsTest, EveryKeptInputHoldsTheTargetsProperty)
{
    const std::vector<fs::path> files = KeptInputs(GetParam().name);
    ASSERT_FALSE(files.empty()) << "no kept inputs for " << GetParam().name;
    engine::LogCapture quiet; // refused inputs log their faults
    for (const fs::path& file : files)
        EXPECT_EQ(GetParam().check(Contents(file)), "") << file;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputsTest, testing::ValuesIn(fuzzing::Targets().begin(), fuzzing::Targets().end()),
                         [](const testing::TestParamInfo<fuzzing::Target>& info) { return std::string(info.param.name); });

} // namespace
