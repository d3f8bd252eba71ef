/*
 * Builds an id-to-template map and the matching id list from the collection, then answers lookups
 * from the map alone.
 */
#include "records/WeaponInventory.h"

#include "platform/core/Log.h"

#include <string>

namespace slowfire {

void WeaponInventory::Initialize()
{
    // Emptied first because Initialize can run again; otherwise the ids already registered would
    // be reported as duplicates.
    weaponIDList.clear();
    availableWeapon.clear();
    for (size_t i = 1; i < weaponCollection.size(); ++i) {
        const WeaponEntry& entry = weaponCollection[i];
        if (entry.weaponID == 0)
            continue;
        // emplace leaves an existing key untouched: ids 5, 7, 5 register 5 and 7, and the second 5
        // is logged.
        if (!availableWeapon.emplace(entry.weaponID, entry.weapon).second) {
            engine::Debug::LogError("WeaponInventory '" + name() + "': gun id " + std::to_string(entry.weaponID) +
                                    " is listed twice; the first one is kept");
            continue;
        }
        weaponIDList.push_back(entry.weaponID);
    }
}

const engine::Template* WeaponInventory::Find(int weaponID) const
{
    const auto found = availableWeapon.find(weaponID);
    return found == availableWeapon.end() ? nullptr : found->second;
}

} // namespace slowfire
