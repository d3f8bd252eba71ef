#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonValue;
struct Vector2;
}

namespace slowfire {

struct WeaponUpgradeCollection;

// Reads the stored fields of the save record from a file's JSON object, each field on its
// own: a key the file leaves out leaves its field as it is, a key the record does not know is
// ignored, and a value of the wrong type, a number that is no finite 32-bit float or a list
// entry that is no 32-bit integer is dropped with a warning naming the file and the key; an
// integer field past 32 bits is clamped. Strings are not read: the only one, the user name,
// is fixed by the game's start, not by whichever file was read.
class SaveFileReader {
public:
    SaveFileReader(const engine::JsonValue& object, std::string_view fileName) : object_(object), file_(fileName) {}

    void Field(std::string_view name, std::string& value);
    void Field(std::string_view name, int& value);
    void Field(std::string_view name, float& value);
    void Field(std::string_view name, std::vector<int>& value);
    void Field(std::string_view name, engine::Vector2& value);
    void Field(std::string_view name, WeaponUpgradeCollection& value);

    // The file held the upgrade list; the live table is rebuilt from it only then.
    bool readUpgrades() const { return readUpgrades_; }

private:
    void ReadInteger(const engine::JsonValue& json, const std::string& key, int& value) const;
    void ReadNumber(const engine::JsonValue& json, const std::string& key, float& value) const;
    // One integer of a list; 'part' follows the index in the key of a warning (".weaponID").
    bool ReadEntry(const engine::JsonValue& json, const std::string& list, size_t index, std::string_view part,
                   int& value) const;
    void Warn(const std::string& key, const std::string& what) const;

    const engine::JsonValue& object_;
    std::string_view file_;
    bool readUpgrades_ = false;
};

} // namespace slowfire
