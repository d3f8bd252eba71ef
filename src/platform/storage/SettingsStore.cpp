/*
 * Keeps settings in a sorted map of typed values, filled from a JSON file at construction and
 * written back only by Save. Loading turns JSON integers, floats and strings into the matching
 * variant type, and getters return a value only when that type is the one asked for. The folder is
 * held by reference and must outlive the store.
 */
#include "platform/storage/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"

#include <cmath>
#include <limits>

namespace engine {

SettingsStore::SettingsStore(DataFolder& folder, std::string_view fileName) : folder_(folder), fileName_(fileName)
{
    Load();
}

void SettingsStore::Load()
{
    std::string text;
    if (!folder_.Read(fileName_, text))
        return;
    JsonValue document;
    std::string error;
    if (!ParseJson(text, document, error) || !document.IsObject()) {
        // The error is empty when the text parsed but its top level is not an object.
        Debug::LogWarning("The settings file '" + fileName_ + "' is damaged and was ignored: " +
                          (error.empty() ? "expected an object" : error));
        return;
    }
    // Other kinds, and integers outside int such as 3000000000, are passed over silently and so
    // are absent from the file after the next Save. A hand-written 1 loads as an int, so GetFloat
    // on that key gives the default.
    for (const auto& [key, value] : document.members()) {
        if (value.IsInteger() && value.AsInteger() >= std::numeric_limits<int>::min() &&
            value.AsInteger() <= std::numeric_limits<int>::max())
            values_[key] = static_cast<int>(value.AsInteger());
        else if (value.type() == JsonValue::Type::Float)
            LoadFloat(key, value.AsNumber());
        else if (value.IsString())
            values_[key] = value.AsString();
    }
}

void SettingsStore::LoadFloat(const std::string& key, double value)
{
    // The range is tested before the cast, since converting an out-of-range double such as 1e39 to
    // float is undefined.
    if (std::abs(value) <= std::numeric_limits<float>::max())
        values_[key] = static_cast<float>(value);
    else
        Debug::LogWarning("The setting '" + key + "' in '" + fileName_ + "' is outside the range of a float and was ignored");
}

void SettingsStore::SetFloat(std::string_view key, float value)
{
    if (std::isfinite(value))
        values_[std::string(key)] = value;
    else
        Debug::LogWarning("The setting '" + std::string(key) + "' was not changed: a setting must be a finite number");
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const
{
    const auto found = values_.find(key);
    // get_if gives null for another stored type, so a mismatch ends in the default like a missing
    // key.
    const int* value = found == values_.end() ? nullptr : std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const
{
    const auto found = values_.find(key);
    const float* value = found == values_.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto found = values_.find(key);
    const std::string* value = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

void SettingsStore::DeleteKey(std::string_view key)
{
    const auto found = values_.find(key);
    if (found != values_.end())
        values_.erase(found);
}

bool SettingsStore::Save()
{
    JsonValue document = JsonValue::Object();
    // The visit picks the JsonValue constructor for the stored type, so floats get their shortest
    // form. Keys come out in the map's sorted order, not the order they were set.
    for (const auto& entry : values_)
        std::visit([&document, &entry](const auto& v) { document.Set(entry.first, JsonValue(v)); }, entry.second);
    // No backup name is given, so the replaced file is not kept. After a failure the values stay
    // in memory and Save can be called again.
    if (folder_.Write(fileName_, WriteJson(document)))
        return true;
    Debug::LogError("The settings could not be saved");
    return false;
}

} // namespace engine
