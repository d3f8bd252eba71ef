#pragma once
#include <string>

namespace slowfire {

class SaveTemplate;

// Loaded values the game could not use are dropped or clamped, each with a warning naming the
// file: gun ids the record's catalogue does not hold (loadout, purchases, upgrades), upgrade
// levels outside 1 to maxWeaponLevel, numbers that name no perk, and build indices of levels
// the world's build table no longer has (the saved run and the completed lists).
class SaveValueCheck {
public:
    static void Apply(SaveTemplate& save, const std::string& fileName);
};

} // namespace slowfire
