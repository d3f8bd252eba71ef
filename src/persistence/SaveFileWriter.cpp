/*
 * Adds one JSON member to the target object for each visited field. Floats first pass through
 * Finite, which on a bad value looks up the default in a table made by running the same
 * ReflectStored visit over a fresh SaveTemplate. Saving can therefore change the record being
 * saved.
 */
#include "persistence/SaveFileWriter.h"

#include "persistence/SaveTemplate.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonValue.h"

#include <cmath>
#include <utility>

namespace slowfire {

namespace {

// The starting value of every stored number, by key ("savedHealth", "defaultFireButtonPos.x").
class NumberDefaults {
public:
    NumberDefaults()
    {
        SaveTemplate defaults;
        defaults.ReflectStored(*this);
    }

    // Takes the stored types that hold no float; for a float or a Vector2 the plain overloads
    // below win over the template.
    template <class T>
    void Field(std::string_view, T&)
    {
    }
    void Field(std::string_view name, float& value) { values_.emplace_back(std::string(name), value); }
    void Field(std::string_view name, engine::Vector2& value)
    {
        Field(std::string(name) + ".x", value.x);
        Field(std::string(name) + ".y", value.y);
    }

    float Of(std::string_view key) const
    {
        for (const auto& [name, value] : values_)
            if (name == key)
                return value;
        return 0.0f;
    }

private:
    std::vector<std::pair<std::string, float>> values_;
};

// 'part' names a vector's component (".x"); the key is only made for the warning.
float Finite(std::string_view name, std::string_view part, float& value)
{
    if (std::isfinite(value))
        return value;
    // Built at the first bad value and then kept, so a normal save never pays for the extra
    // record.
    static const NumberDefaults defaults;
    const std::string key = std::string(name) + std::string(part);
    const float replaced = defaults.Of(key);
    engine::Debug::LogWarning("SaveTemplate: " + key + " is not a number that can be saved; " +
                              engine::JsonValue(replaced).Describe() + " is saved instead");
    // The record gets the default too, so the next save does not warn about the same bad value
    // again.
    value = replaced;
    return value;
}

} // namespace

void SaveFileWriter::Field(std::string_view name, const std::string& value) { object_.AddMember(std::string(name), value); }

void SaveFileWriter::Field(std::string_view name, int value) { object_.AddMember(std::string(name), value); }

void SaveFileWriter::Field(std::string_view name, float& value)
{
    object_.AddMember(std::string(name), Finite(name, {}, value));
}

void SaveFileWriter::Field(std::string_view name, const std::vector<int>& value)
{
    engine::JsonValue& list = object_.AddMember(std::string(name), engine::JsonValue::Array());
    for (const int item : value)
        list.Append(item);
}

void SaveFileWriter::Field(std::string_view name, engine::Vector2& value)
{
    engine::JsonValue& vector = object_.AddMember(std::string(name), engine::JsonValue::Object());
    // A bad x is replaced alone: "defaultFireButtonPos" and ".x" join to the key NumberDefaults
    // stored, and y keeps its value.
    vector.AddMember("x", Finite(name, ".x", value.x));
    vector.AddMember("y", Finite(name, ".y", value.y));
}

void SaveFileWriter::Field(std::string_view name, const WeaponUpgradeCollection& value)
{
    engine::JsonValue& collection = object_.AddMember(std::string(name), engine::JsonValue::Object());
    engine::JsonValue& list = collection.AddMember("weaponUpgrades", engine::JsonValue::Array());
    // Each entry is finished before the next Append, so no reference to an earlier one is used
    // after the list grows.
    for (const WeaponUpgrade& upgrade : value.weaponUpgrades) {
        engine::JsonValue& entry = list.Append(engine::JsonValue::Object());
        entry.AddMember("weaponID", upgrade.weaponID);
        entry.AddMember("weaponLevel", upgrade.weaponLevel);
    }
}

} // namespace slowfire
