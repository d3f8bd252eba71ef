/*
 * Fits the values of a loaded save record to the game's current data, changing the record in place
 * and logging what was changed. Gun ids are looked up in the record's own catalogue, level indices
 * in the current world's build table, and a check whose reference is absent is skipped. Upgrades
 * are checked in the live table weaponUpgradeUnlock, not in the file's list, so that table must be
 * filled before the checks run.
 */
#include "persistence/SaveValueCheck.h"

#include "persistence/SaveTemplate.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "records/PlayerPerks.h"
#include "records/WeaponInventory.h"

#include <algorithm>
#include <vector>

namespace slowfire {

namespace {

void Warn(const std::string& file, std::string_view key, const std::string& what)
{
    engine::Debug::LogWarning("SaveTemplate: " + file + ": " + std::string(key) + ": " + what);
}

// Drops the entries 'keep' refuses; 'refusal' says why ("is no gun of the catalogue").
template <class Keep>
void DropEntries(std::vector<int>& list, const std::string& file, std::string_view key, std::string_view refusal,
                 Keep keep)
{
    // The entries that stay keep their order, and a refused value listed twice is warned about
    // twice.
    std::erase_if(list, [&](int value) {
        if (keep(value))
            return false;
        Warn(file, key, std::to_string(value) + " " + std::string(refusal) + "; dropped");
        return true;
    });
}

void CheckGunIds(SaveTemplate& save, const std::string& file)
{
    const WeaponInventory* catalogue = save.weaponInventory;
    // Without a catalogue the ids stay as loaded; upgrade levels are still checked afterwards.
    if (!catalogue)
        return;
    const auto known = [catalogue](int weaponID) { return catalogue->Find(weaponID) != nullptr; };
    constexpr std::string_view kUnknown = "is no gun of the catalogue";
    DropEntries(save.playerLoadout, file, "playerLoadout", kUnknown, known);
    DropEntries(save.weaponPurchased, file, "weaponPurchased", kUnknown, known);
    std::erase_if(save.weaponUpgradeUnlock, [&](const auto& entry) {
        if (known(entry.first))
            return false;
        // The warning names tempCollection because that is the key the upgrades have in the file.
        Warn(file, "tempCollection", "the upgrade of gun id " + std::to_string(entry.first) + " " +
                                         std::string(kUnknown) + "; dropped");
        return true;
    });
}

void CheckUpgradeLevels(SaveTemplate& save, const std::string& file)
{
    // std::clamp needs an upper bound not below the lower one, so a maxWeaponLevel of 0 or less
    // counts as 1. With a maximum of 4, a stored 9 becomes 4 and a stored 0 becomes 1.
    const int highest = std::max(1, save.maxWeaponLevel);
    for (auto& [weaponID, upgrade] : save.weaponUpgradeUnlock) {
        const int level = std::clamp(upgrade.weaponLevel, 1, highest);
        if (level == upgrade.weaponLevel)
            continue;
        Warn(file, "tempCollection", "level " + std::to_string(upgrade.weaponLevel) + " of gun id " +
                                         std::to_string(weaponID) + " is outside 1 to " + std::to_string(highest) +
                                         "; " + std::to_string(level) + " is used");
        upgrade.weaponLevel = level;
    }
}

void CheckLevels(SaveTemplate& save, const std::string& file)
{
    engine::World* world = engine::World::TryCurrent();
    const int levels = world ? world->scenes().buildTableSize() : 0;
    // Without a build table nothing says which levels exist.
    if (levels == 0)
        return;
    const auto exists = [levels](int buildIndex) { return buildIndex >= 0 && buildIndex < levels; };
    // 0 means no saved run and passes without a warning. With 5 levels in the table, 4 is kept
    // while 5 or -1 is reset to 0.
    if (save.levelIndex != 0 && !exists(save.levelIndex)) {
        Warn(file, "levelIndex", "level " + std::to_string(save.levelIndex) +
                                     " is not in the build table; the saved run is dropped");
        save.levelIndex = 0;
    }
    constexpr std::string_view kGone = "is no level of the build table";
    DropEntries(save.easyLevelCompletedList, file, "easyLevelCompletedList", kGone, exists);
    DropEntries(save.mediumLevelCompletedList, file, "mediumLevelCompletedList", kGone, exists);
    DropEntries(save.hardLevelCompletedList, file, "hardLevelCompletedList", kGone, exists);
    DropEntries(save.bossLevelCompletedList, file, "bossLevelCompletedList", kGone, exists);
}

} // namespace

void SaveValueCheck::Apply(SaveTemplate& save, const std::string& fileName)
{
    // Unknown guns go first, so the level check does not also warn about entries that are dropped
    // anyway.
    CheckGunIds(save, fileName);
    CheckUpgradeLevels(save, fileName);
    DropEntries(save.savedPerks, fileName, "savedPerks", "names no perk", PlayerPerks::IsPerkType);
    CheckLevels(save, fileName);
}

} // namespace slowfire
