/*
 * Fills the save record from an already parsed JSON object. The record's visit calls one Field
 * overload per stored member; each looks up its key and returns at once when the key is absent.
 * Single fields clamp or keep their old value on bad input, while list entries are dropped one at
 * a time, so one bad value does not stop the rest of the file. Warnings go through Warn, which
 * puts the file name and the key in front. After the visit, readUpgrades_ tells the caller whether
 * the upgrade list was replaced.
 */
#include "persistence/SaveFileReader.h"

#include "persistence/WeaponUpgradeCollection.h"
#include "platform/core/Log.h"
#include "platform/math/Vector2.h"
#include "platform/storage/JsonValue.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace slowfire {

namespace {

constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr const char* kLeftAsItWas = "; the value is left as it was";

// A whole number, also when written as 3.0 or too large for a JSON integer; false otherwise.
bool WholeNumber(const engine::JsonValue& json, double& value)
{
    if (json.IsInteger()) {
        value = static_cast<double>(json.AsInteger());
        return true;
    }
    // The finite test is needed because infinity equals its own trunc and would pass as whole. 3.0
    // passes, 2.5 does not.
    value = json.AsNumber();
    return json.IsNumber() && std::isfinite(value) && std::trunc(value) == value;
}

// "savedPerks[2]", "tempCollection.weaponUpgrades[0].weaponLevel": made only for a warning.
std::string EntryKey(const std::string& list, size_t index, std::string_view part)
{
    return list + "[" + std::to_string(index) + "]" + std::string(part);
}

// Both 32-bit limits are exact in a double, so nothing is rounded at the edges.
bool FitsInt(double value) { return value >= static_cast<double>(kIntMin) && value <= static_cast<double>(kIntMax); }

} // namespace

void SaveFileReader::Field(std::string_view, std::string&) {}

void SaveFileReader::Field(std::string_view name, int& value)
{
    if (const engine::JsonValue* json = object_.Find(name))
        ReadInteger(*json, std::string(name), value);
}

void SaveFileReader::Field(std::string_view name, float& value)
{
    if (const engine::JsonValue* json = object_.Find(name))
        ReadNumber(*json, std::string(name), value);
}

void SaveFileReader::Field(std::string_view name, std::vector<int>& value)
{
    const engine::JsonValue* json = object_.Find(name);
    if (!json)
        return;
    const std::string key(name);
    if (!json->IsArray()) {
        Warn(key, "expected a list of integers, got " + json->Describe() + kLeftAsItWas);
        return;
    }
    // Cleared only once the value is known to be a list. A dropped entry shortens the result: [1,
    // 2.5, 3] gives {1, 3}.
    value.clear();
    for (size_t i = 0; i < json->size(); ++i) {
        int entry = 0;
        if (ReadEntry((*json)[i], key, i, {}, entry))
            value.push_back(entry);
    }
}

void SaveFileReader::Field(std::string_view name, engine::Vector2& value)
{
    const engine::JsonValue* json = object_.Find(name);
    if (!json)
        return;
    const std::string key(name);
    if (!json->IsObject()) {
        Warn(key, "expected an object with \"x\" and \"y\", got " + json->Describe() + kLeftAsItWas);
        return;
    }
    // Each component is read on its own, so an object with only "x" keeps the old y.
    if (const engine::JsonValue* x = json->Find("x"))
        ReadNumber(*x, key + ".x", value.x);
    if (const engine::JsonValue* y = json->Find("y"))
        ReadNumber(*y, key + ".y", value.y);
}

void SaveFileReader::Field(std::string_view name, WeaponUpgradeCollection& value)
{
    const engine::JsonValue* json = object_.Find(name);
    if (!json)
        return;
    const engine::JsonValue* list = json->Find("weaponUpgrades");
    if (!list) {
        Warn(std::string(name), "expected an object with \"weaponUpgrades\", got " + json->Describe() + kLeftAsItWas);
        return;
    }
    const std::string key = std::string(name) + ".weaponUpgrades";
    if (!list->IsArray()) {
        Warn(key, "expected a list of upgrades, got " + list->Describe() + kLeftAsItWas);
        return;
    }
    // From here the old list is gone, even if the file's list is empty or all its entries are
    // dropped.
    value.weaponUpgrades.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        const engine::JsonValue& item = (*list)[i];
        const engine::JsonValue* id = item.Find("weaponID");
        const engine::JsonValue* level = item.Find("weaponLevel");
        WeaponUpgrade upgrade;
        if (!id || !level) {
            Warn(EntryKey(key, i, {}),
                 "expected \"weaponID\" and \"weaponLevel\", got " + item.Describe() + "; the entry is dropped");
            continue;
        }
        // The && stops at a bad id, so an entry gives at most one warning, and it is added only
        // when both numbers are good.
        if (ReadEntry(*id, key, i, ".weaponID", upgrade.weaponID) &&
            ReadEntry(*level, key, i, ".weaponLevel", upgrade.weaponLevel))
            value.weaponUpgrades.push_back(upgrade);
    }
    // Set for an empty list too, which then empties the live table.
    readUpgrades_ = true;
}

void SaveFileReader::ReadInteger(const engine::JsonValue& json, const std::string& key, int& value) const
{
    double read = 0.0;
    if (!WholeNumber(json, read)) {
        Warn(key, "expected an integer, got " + json.Describe() + kLeftAsItWas);
        return;
    }
    // 3000000000 becomes 2147483647 and -3000000000 becomes -2147483648; without the clamp the
    // cast below would be undefined.
    if (!FitsInt(read)) {
        const int64_t clamped = read < 0.0 ? kIntMin : kIntMax;
        Warn(key, json.Describe() + " does not fit 32 bits; " + std::to_string(clamped) + " is used");
        read = static_cast<double>(clamped);
    }
    value = static_cast<int>(read);
}

void SaveFileReader::ReadNumber(const engine::JsonValue& json, const std::string& key, float& value) const
{
    const double read = json.AsNumber();
    if (!json.IsNumber()) {
        Warn(key, "expected a number, got " + json.Describe() + kLeftAsItWas);
        return;
    }
    // Written as a negated <= so that NaN, for which <= is false, is refused too. A double such as
    // 1e39 is finite but too large for a float.
    if (!(std::fabs(read) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        Warn(key, json.Describe() + " is no finite 32-bit number" + kLeftAsItWas);
        return;
    }
    value = static_cast<float>(read);
}

// Unlike ReadInteger this does not clamp: a clamped entry would be a value the file never held.
bool SaveFileReader::ReadEntry(const engine::JsonValue& json, const std::string& list, size_t index,
                               std::string_view part, int& value) const
{
    double read = 0.0;
    if (!WholeNumber(json, read) || !FitsInt(read)) {
        Warn(EntryKey(list, index, part), "expected a 32-bit integer, got " + json.Describe() + "; the entry is dropped");
        return false;
    }
    value = static_cast<int>(read);
    return true;
}

void SaveFileReader::Warn(const std::string& key, const std::string& what) const
{
    engine::Debug::LogWarning("SaveTemplate: " + std::string(file_) + ": " + key + ": " + what);
}

} // namespace slowfire
