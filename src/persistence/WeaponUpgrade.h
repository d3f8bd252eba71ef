#pragma once

namespace slowfire {

// One gun's bought upgrade level, as the save record keeps it.
struct WeaponUpgrade {
    int weaponID = 0;
    int weaponLevel = 1; // counted from 1, as Weapon::levelIndex

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weaponID", weaponID);
        v.Field("weaponLevel", weaponLevel);
    }
};

} // namespace slowfire
