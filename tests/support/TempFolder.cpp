/*
 * Creates a folder with a random name for one test, joins relative paths to it and deletes it at
 * the end.
 */
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::random_device seed;
    for (;;) {
        const fs::path candidate = fs::temp_directory_path() / ("slowfire-test-" + std::to_string(seed()));
        // create_directory gives false when the folder already exists, so a name in use leads to
        // another try; other errors throw.
        if (fs::create_directory(candidate)) {
            path_ = candidate.string();
            return;
        }
    }
}

TempFolder::~TempFolder()
{
    // With an error_code remove_all reports a failure instead of throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::PathOf(std::string_view relative) const { return (fs::path(path_) / relative).string(); }

void TempFolder::Write(std::string_view relative, std::string_view contents) const
{
    const fs::path file = fs::path(path_) / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << contents;
}

std::string TempFolder::Read(std::string_view relative) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(fs::path(path_) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testsupport
