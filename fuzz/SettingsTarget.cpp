#include "FuzzTargets.h"

#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

#include <filesystem>
#include <unistd.h>

namespace fuzzing {
namespace {

// One folder for the whole run, under the temporary folder, removed at exit; each input
// overwrites the file.
struct RunFolder {
    std::string path = (std::filesystem::temp_directory_path() / ("slowfire-fuzz-settings-" + std::to_string(getpid())))
                           .string();
    engine::DataFolder folder{path};
    ~RunFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

engine::DataFolder& Folder()
{
    static RunFolder run;
    return run.folder;
}

// What the store saves after reading the file in the folder.
std::string Resaved()
{
    engine::SettingsStore store(Folder());
    store.Save();
    std::string text;
    Folder().Read(engine::SettingsStore::kFileName, text);
    return text;
}

} // namespace

std::string CheckSettings(std::string_view input)
{
    if (!Folder().Write(engine::SettingsStore::kFileName, input))
        return "the settings file could not be written";
    const std::string once = Resaved();
    const std::string twice = Resaved();
    return once == twice ? "" : "a saved store reads back otherwise: " + once + " then " + twice;
}

} // namespace fuzzing
