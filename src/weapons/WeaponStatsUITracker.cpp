/*
 * Copies a gun's current level figures into shared variables, then signals the panel to redraw;
 * closing only raises an event. Null variables and events are skipped, so a partly wired tracker
 * still works.
 */
#include "weapons/WeaponStatsUITracker.h"

#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponLevelStats.h"

namespace slowfire {

namespace {

constexpr float kSecondsPerMinute = 60.0f;

template <class Variable, class Value>
void Publish(Variable* variable, Value value)
{
    if (variable)
        variable->RuntimeValue = value;
}

void RaiseIfSet(GameEvent* event)
{
    if (event)
        event->Raise();
}

} // namespace

// The shotgun's pellets multiply its damage once the shotgun itself exists.
void WeaponStatsUITracker::DisplayWeaponStats(const Weapon& weaponInfo)
{
    if (const WeaponLevelStats* level = weaponInfo.GetWeaponStats()) {
        Publish(currentDamage, level->damage);
        // The rate is stored as seconds between shots: 0.1 becomes 600 per minute. At zero the
        // division is skipped and the earlier value stays.
        if (level->defaultFireRate > 0.0f)
            Publish(currentFireRate, kSecondsPerMinute / level->defaultFireRate);
        Publish(currentRange, static_cast<int>(level->maxEffectiveRange));
        Publish(currentBulletVelocity, static_cast<int>(level->bulletVelocity));
    }
    Publish(weaponLevel, weaponInfo.levelIndex);
    // Raised last, so that listeners read the new values.
    RaiseIfSet(OnStatsUpdate);
}

void WeaponStatsUITracker::CloseStatsTracker()
{
    RaiseIfSet(OnCloseStats);
}

} // namespace slowfire
