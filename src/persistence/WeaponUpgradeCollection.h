#pragma once
#include "persistence/WeaponUpgrade.h"

#include <vector>

namespace slowfire {

// The file form of the upgrade table: a plain list, as dictionaries are not stored.
struct WeaponUpgradeCollection {
    std::vector<WeaponUpgrade> weaponUpgrades;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weaponUpgrades", weaponUpgrades);
    }
};

} // namespace slowfire
