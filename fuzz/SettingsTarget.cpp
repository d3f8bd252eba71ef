/*
 * Writes the input as the settings file, then loads and saves it twice, each time through a new
 * store. The file itself carries the result of the first pass into the second.
 */
#include "FuzzTargets.h"
#include "RunFolder.h"

#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

namespace fuzzing {
namespace {

engine::DataFolder& Folder() { return RunFolder("settings"); }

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
    // The first save may differ from the input, so only the two saves are compared.
    const std::string once = Resaved();
    const std::string twice = Resaved();
    return once == twice ? "" : "a saved store reads back otherwise: " + once + " then " + twice;
}

} // namespace fuzzing
