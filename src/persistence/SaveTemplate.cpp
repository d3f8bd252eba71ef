#include "persistence/SaveTemplate.h"

namespace slowfire {

void SaveTemplate::SaveWeaponUpgrade(int savedWeaponID, int savedWeaponLevel)
{
    weaponUpgradeUnlock[savedWeaponID] = WeaponUpgrade{savedWeaponID, savedWeaponLevel};
}

const WeaponUpgrade* SaveTemplate::FindWeaponUpgrade(int weaponID) const
{
    const auto found = weaponUpgradeUnlock.find(weaponID);
    return found == weaponUpgradeUnlock.end() ? nullptr : &found->second;
}

void SaveTemplate::OnAfterDeserialize()
{
    for (const WeaponUpgrade& upgrade : tempCollection.weaponUpgrades)
        weaponUpgradeUnlock.emplace(upgrade.weaponID, upgrade);
}

void SaveTemplate::OnBeforeSerialize()
{
    tempCollection.weaponUpgrades.clear();
    for (const auto& [weaponID, upgrade] : weaponUpgradeUnlock)
        tempCollection.weaponUpgrades.push_back(upgrade);
}

} // namespace slowfire
