#include "FuzzTargets.h"
#include "RunFolder.h"

#include "persistence/SaveTemplate.h"
#include "platform/storage/DataFolder.h"

#include <string>

namespace fuzzing {
namespace {

engine::DataFolder& Folder() { return RunFolder("save"); }

// The local save file as the record of a fresh start over 'bytes' saves it; no backup or
// set-aside copy of an earlier input is left to be read instead.
std::string Resaved(std::string_view bytes)
{
    slowfire::SaveTemplate save;
    save.UseDataFolder(Folder());
    const std::string& local = save.LocalFileName();
    for (const std::string& leftOver : {local + std::string(slowfire::SaveTemplate::kBackupSuffix),
                                        local + std::string(slowfire::SaveTemplate::kCorruptSuffix)})
        Folder().Delete(leftOver);
    Folder().Write(local, bytes);
    save.Load(false);
    std::string saved;
    save.Encode(saved);
    return saved;
}

} // namespace

std::string CheckSave(std::string_view input)
{
    const std::string once = Resaved(input);
    const std::string twice = Resaved(once);
    return once == twice ? "" : "a saved record reads back otherwise";
}

} // namespace fuzzing
