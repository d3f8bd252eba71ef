#pragma once
#include <functional>
#include <string>

namespace engine {
class DataFolder;
}
namespace slowfire {
class SaveTemplate;
}

namespace app_testing {

// An empty folder for one run's data, named after the running test and 'tag'.
std::string FreshDataDir(const std::string& tag = {});

// Writes the game's save file into 'dataDir' as a player who finished the tutorial leaves it
// ('change' may change the record further), so a start goes to the headquarters.
void WriteSaveWithTutorialDone(const std::string& dataDir, const std::function<void(slowfire::SaveTemplate&)>& change = {});

// The save file of 'folder' as the game reads it; the folder outlives the record.
void ReadSave(engine::DataFolder& folder, slowfire::SaveTemplate& save);

} // namespace app_testing
