#pragma once
#include "persistence/SaveTemplate.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonValue.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The save record over a data folder in a temporary folder, in a world of its own. Files are
// planted and read back raw, as another program would; the messages the player would see and
// the loads announced are counted.
class SaveRig {
public:
    SaveRig();

    testsupport::TempFolder temp;
    engine::DataFolder folder{temp.PathOf("data")};
    engine::World world;
    slowfire::SaveTemplate save;
    std::vector<std::string> messages; // onDamagedFile
    int loads = 0;                      // onLoad

    static constexpr std::string_view kLocal = "Bytereaver_saveData.json";
    static constexpr std::string_view kBackup = "Bytereaver_saveData.json.bak";
    static constexpr std::string_view kCloud = "Bytereaver_CloudsaveData.json";

    // Gives the rig's record the folder and loads it: the game's start.
    void Start();
    // The game started again on the same folder: a new record, loaded.
    std::unique_ptr<slowfire::SaveTemplate> Restart();

    // Raw bytes of a file of the folder; empty when missing.
    std::string Read(std::string_view name) const;
    bool Exists(std::string_view name) const;
    void Plant(std::string_view name, std::string_view bytes);
    // JSON text in the save envelope.
    void PlantJson(std::string_view name, std::string_view json);
    // The decoded JSON object of a save file (a failed expectation when it is none).
    engine::JsonValue Document(std::string_view name) const;
    // The names of the files in the folder, sorted.
    std::vector<std::string> Files() const;
};

// The keys of the file, in the order other builds of the game write and read them.
extern const std::vector<std::string> kSaveKeys;
std::vector<std::string> KeysOf(const engine::JsonValue& object);

// Every stored field set apart from its default; the user name is left as it is.
void FillEveryField(slowfire::SaveTemplate& save);
// The bytes the record would be saved as.
std::string Encoded(slowfire::SaveTemplate& save);

} // namespace testing_support
