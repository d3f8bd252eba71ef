#pragma once
#include "persistence/WeaponUpgrade.h"
#include "persistence/WeaponUpgradeCollection.h"
#include "platform/core/Asset.h"

#include <map>
#include <vector>

namespace slowfire {

// The save record (shared asset): the fields the loadout and the ammunition reserve read.
class SaveTemplate final : public engine::Asset {
public:
    std::vector<int> playerLoadout; // gun ids of the loadout without its first entry
    float savedTotalAmmo = -1.0f;   // reserve at the last completed level; -1 = full
    WeaponUpgradeCollection tempCollection; // file form of weaponUpgradeUnlock

    // Live form of the upgrade table, by gun id; not stored itself.
    std::map<int, WeaponUpgrade> weaponUpgradeUnlock;

    // Sets (or adds) the upgrade entry of one gun; no file write.
    void SaveWeaponUpgrade(int savedWeaponID, int savedWeaponLevel);
    // The upgrade entry of a gun, or null without one.
    const WeaponUpgrade* FindWeaponUpgrade(int weaponID) const;

    // The file's list goes into the table; an id already present keeps its entry.
    void OnAfterDeserialize() override;
    void OnBeforeSerialize() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerLoadout", playerLoadout);
        v.Field("savedTotalAmmo", savedTotalAmmo);
        v.Field("tempCollection", tempCollection);
    }
};

} // namespace slowfire
