#pragma once
#include <string>

namespace slowfire {

// One combat level of the catalogue; its build index identifies it everywhere (the save
// record, the loader, analytics).
struct Level {
    std::string name;         // for the designer
    int difficuty = 0;        // 0 easy, 1 medium, 2 hard, 3 boss
    int weaponAvailable = 0;  // guns to find there; indexes the loot colours
    std::string enemyCount;   // shown as written ("12", "8-10")
    int buildIndex = 0;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("name", name);
        v.Field("difficuty", difficuty);
        v.Field("weaponAvailable", weaponAvailable);
        v.Field("enemyCount", enemyCount);
        v.Field("buildIndex", buildIndex);
    }
};

} // namespace slowfire
