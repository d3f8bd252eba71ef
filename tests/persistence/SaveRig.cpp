/*
 * Sets up a save record over real files in a temporary folder, so that a test can plant bytes,
 * load them and look at what a save wrote. Listeners added at construction collect damage messages
 * and count loads; Start then attaches the folder and loads, and Restart reads the same folder
 * into a second record. Planted JSON is wrapped by the envelope encoder, and Document undoes that
 * with the decoder and the parser. FillEveryField and Encoded let tests compare whole records as
 * bytes.
 */
#include "SaveRig.h"

#include "persistence/SaveEnvelope.h"
#include "platform/storage/JsonText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace testing_support {

SaveRig::SaveRig()
{
    // The signal belongs to the class and not to one record. The text arrives as a view, so it is
    // copied into a string that outlives the call.
    slowfire::SaveTemplate::onDamagedFile.Add(this, [m = &messages](std::string_view text) { m->emplace_back(text); });
    slowfire::SaveTemplate::onLoad.Add(this, [l = &loads] { ++*l; });
}

void SaveRig::Start()
{
    // The folder has to be set before the load, which looks there for its files. A test that wants
    // another user name sets it before Start.
    save.UseDataFolder(folder);
    save.Load(false);
}

std::unique_ptr<slowfire::SaveTemplate> SaveRig::Restart()
{
    // Pending writes are finished first; otherwise the new record could read an older file. Only
    // the folder is handed on, so the new record works under its default user name.
    save.Flush();
    auto restarted = std::make_unique<slowfire::SaveTemplate>();
    restarted->UseDataFolder(folder);
    restarted->Load(false);
    return restarted;
}

std::string SaveRig::Read(std::string_view name) const
{
    std::string bytes;
    folder.Read(name, bytes);
    return bytes;
}

bool SaveRig::Exists(std::string_view name) const { return folder.Exists(name); }

// Writes through the temporary folder, past the DataFolder under test. The "data/" prefix must
// match the path that folder is built with.
void SaveRig::Plant(std::string_view name, std::string_view bytes) { temp.Write("data/" + std::string(name), bytes); }

void SaveRig::PlantJson(std::string_view name, std::string_view json)
{
    std::string bytes;
    slowfire::SaveEnvelope::Encode(json, bytes);
    Plant(name, bytes);
}

engine::JsonValue SaveRig::Document(std::string_view name) const
{
    // Kept in a named local because text is only a view and may point into these bytes until
    // parsing is done.
    const std::string bytes = Read(name);
    std::string_view text;
    std::string fault;
    engine::JsonValue document;
    EXPECT_TRUE(slowfire::SaveEnvelope::Decode(bytes, text, fault)) << name << ": " << fault;
    EXPECT_TRUE(engine::ParseJson(text, document, fault)) << name << ": " << fault;
    EXPECT_TRUE(document.IsObject()) << name;
    return document;
}

std::vector<std::string> SaveRig::Files() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.root()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::string> kSaveKeys = {
    "username", "netcoinSaved", "netcashSaved", "weaponUnlockLevel", "weaponUnlockProgression", "perkUnlockCount",
    "playerLoadout", "savedHealth", "savedTotalAmmo", "levelIndex", "difficultyIndex", "levelCountInDifficulty",
    "levelCompletedInSession", "tutorialCompleted", "easyLevelCompleted", "mediumLevelCompleted",
    "hardLevelCompleted", "bossLevelCompleted", "highestLevelCompletedCount", "fireButtonPosX", "fireButtonPosY",
    "weaponSwapButtonPosX", "weaponSwapButtonPosY", "defaultFireButtonPos", "defaultWeaponSwapButtonPos",
    "savedPerks", "easyLevelCompletedList", "mediumLevelCompletedList", "hardLevelCompletedList",
    "bossLevelCompletedList", "weaponPurchased", "tempCollection"};

// Keeps the order in which the object yields its members, so that a comparison with kSaveKeys also
// checks the order.
std::vector<std::string> KeysOf(const engine::JsonValue& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.members())
        keys.push_back(key);
    return keys;
}

void FillEveryField(slowfire::SaveTemplate& save)
{
    save.netcoinSaved = 1250;
    save.netcashSaved = 42;
    save.weaponUnlockLevel = 5;
    save.weaponUnlockProgression = 2;
    save.perkUnlockCount = 1;
    save.playerLoadout = {3, 3, 5};
    save.savedHealth = 62.5f;
    save.savedTotalAmmo = 180.25f;
    save.levelIndex = 7;
    save.difficultyIndex = 2;
    save.levelCountInDifficulty = 1;
    save.levelCompletedInSession = 4;
    save.tutorialCompleted = 1;
    save.easyLevelCompleted = 2;
    save.mediumLevelCompleted = 1;
    save.hardLevelCompleted = 1;
    save.bossLevelCompleted = 0;
    save.highestLevelCompletedCount = 9;
    save.fireButtonPosX = -300.5f;
    save.fireButtonPosY = 410.0f;
    save.weaponSwapButtonPosX = 95.0f;
    save.weaponSwapButtonPosY = 0.1f;
    save.defaultFireButtonPos = {-380.0f, 390.0f};
    save.defaultWeaponSwapButtonPos = {81.0f, 93.0f};
    save.savedPerks = {2, 8};
    save.easyLevelCompletedList = {3, 4};
    save.mediumLevelCompletedList = {5};
    save.hardLevelCompletedList = {6};
    save.bossLevelCompletedList = {};
    save.weaponPurchased = {4};
    // Leaves two upgrades in the table, guns 2 and 5; tests that load over a filled record count
    // on these.
    save.SaveWeaponUpgrade(2, 3);
    save.SaveWeaponUpgrade(5, 2);
}

std::string Encoded(slowfire::SaveTemplate& save)
{
    std::string bytes;
    save.Encode(bytes);
    return bytes;
}

} // namespace testing_support
