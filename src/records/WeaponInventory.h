#pragma once
#include "platform/core/Asset.h"
#include "records/WeaponEntry.h"

#include <unordered_map>
#include <vector>

namespace slowfire {

// The catalogue of the player's guns by id (shared asset): the lookup the loadout uses.
class WeaponInventory final : public engine::Asset {
public:
    std::vector<WeaponEntry> weaponCollection; // entry 0 is the starting gun, never registered
    std::vector<int> weaponIDList;             // ids registered by Initialize

    // Registers every entry from the second on whose id is not 0; a repeated id keeps its
    // first gun, with a log line.
    void Initialize();
    // Ready as soon as the data is read; the game controller may initialise again.
    void OnAfterDeserialize() override { Initialize(); }

    // The template of a gun id, or null when the catalogue does not know it.
    const engine::Template* Find(int weaponID) const;
    const std::unordered_map<int, const engine::Template*>& AvailableWeapon() const { return availableWeapon; }
    const std::vector<WeaponEntry>& WeaponCollection() const { return weaponCollection; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weaponCollection", weaponCollection);
    }

private:
    std::unordered_map<int, const engine::Template*> availableWeapon;
};

} // namespace slowfire
