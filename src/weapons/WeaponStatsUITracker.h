/*
 * Holds the wiring between a gun and the stats panel. DisplayWeaponStats writes the current values
 * and then raises OnStatsUpdate, while CloseStatsTracker raises OnCloseStats and leaves the values
 * as they were. The tracker keeps no copy of the gun or its figures.
 */
#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// Declarations are enough here, since the class holds only pointers and takes the gun by
// reference.
class FloatVariable;
class GameEvent;
class IntVariable;
class Weapon;

// Publishes one gun's statistics to the shared variables the stats panel reads, with the
// ranges the panel's bars use, and opens and closes the panel through its events.
class WeaponStatsUITracker : public engine::Component {
public:
    // A variable left null is skipped when publishing, and the others are still written.
    IntVariable* currentDamage = nullptr;
    IntVariable* currentRange = nullptr;
    IntVariable* currentBulletVelocity = nullptr;
    IntVariable* weaponLevel = nullptr;
    FloatVariable* currentFireRate = nullptr; // shots per minute
    // The tracker's own methods neither read nor write the minimum and maximum variables from here
    // on; they are only passed to the visitor.
    IntVariable* minDamage = nullptr;
    IntVariable* maxDamage = nullptr;
    FloatVariable* minFireRate = nullptr;
    FloatVariable* maxFireRate = nullptr;
    IntVariable* minRange = nullptr;
    IntVariable* maxRange = nullptr;
    IntVariable* minBulletVelocity = nullptr;
    IntVariable* maxBulletVelocity = nullptr;
    GameEvent* OnStatsUpdate = nullptr;
    GameEvent* OnCloseStats = nullptr;

    void DisplayWeaponStats(const Weapon& weaponInfo);
    void CloseStatsTracker();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("currentDamage", currentDamage);
        v.Field("currentRange", currentRange);
        v.Field("currentBulletVelocity", currentBulletVelocity);
        v.Field("weaponLevel", weaponLevel);
        v.Field("currentFireRate", currentFireRate);
        v.Field("minDamage", minDamage);
        v.Field("maxDamage", maxDamage);
        v.Field("minFireRate", minFireRate);
        v.Field("maxFireRate", maxFireRate);
        v.Field("minRange", minRange);
        v.Field("maxRange", maxRange);
        v.Field("minBulletVelocity", minBulletVelocity);
        v.Field("maxBulletVelocity", maxBulletVelocity);
        v.Field("OnStatsUpdate", OnStatsUpdate);
        v.Field("OnCloseStats", OnCloseStats);
    }
};

} // namespace slowfire
