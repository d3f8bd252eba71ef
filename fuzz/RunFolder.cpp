/*
 * Keeps one temporary folder for each target name, made at the first request and removed when the
 * static map is destroyed.
 */
#include "RunFolder.h"

#include "platform/storage/DataFolder.h"

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace fuzzing {
namespace {

struct Folder {
    // The process id keeps runs side by side out of each other's files.
    explicit Folder(std::string_view target)
        : path((std::filesystem::temp_directory_path() /
                ("slowfire-fuzz-" + std::string(target) + "-" + std::to_string(getpid())))
                   .string())
    {
    }
    ~Folder()
    {
        // With an error code, a failed removal is ignored instead of throwing from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
    engine::DataFolder data{path};
};

} // namespace

engine::DataFolder& RunFolder(std::string_view target)
{
    static std::map<std::string, Folder, std::less<>> folders;
    auto found = folders.find(target);
    if (found == folders.end())
        found = folders.try_emplace(std::string(target), target).first;
    // Map nodes stay in place, so this reference outlives later insertions.
    return found->second.data;
}

} // namespace fuzzing
