#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class DataFolder;

// The key-value settings store: typed ints, floats and strings under the game's own keys
// ("QualityLevel", "VolumeLevel" ...), kept in memory and written as one JSON file in the
// data folder on Save. A key stored with another type reads as the caller's default.
class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.json";

    // Reads the store's file; a missing file is an empty store, a damaged one is logged and
    // read as empty (it is replaced on the next Save).
    explicit SettingsStore(DataFolder& folder, std::string_view fileName = kFileName);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
    // NaN and infinity are refused with a warning (JSON has no way to write them): the key
    // keeps what it had.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value) { values_[std::string(key)] = std::string(value); }

    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key);
    void DeleteAll() { values_.clear(); }

    // Writes the file atomically; false (logged) when it could not be written.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void LoadFloat(const std::string& key, double value);

    DataFolder& folder_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace engine
