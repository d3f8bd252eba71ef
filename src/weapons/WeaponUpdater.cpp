/*
 * Looks up the item's weaponID in the save record, fits the saved level to the gun's range and
 * applies it, then tells the item and the listeners.
 */
#include "weapons/WeaponUpdater.h"

#include "persistence/SaveTemplate.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

#include <string>

namespace slowfire {

void WeaponUpdater::Start()
{
    UpdateWeaponLevel();
}

void WeaponUpdater::UpdateWeaponLevel()
{
    Weapon* gun = currentWeapon.Get();
    Item* item = currentItem.Get();
    // A missing reference, like a weapon with no upgrade entry below, leaves the gun's level
    // unchanged.
    if (!playerSave || !gun || !item)
        return;
    const WeaponUpgrade* upgrade = playerSave->FindWeaponUpgrade(item->weaponID);
    if (!upgrade)
        return;
    const int levelCount = static_cast<int>(gun->levels.size());
    // Must come before the clamp, whose range of 1 to 0 would be empty.
    if (levelCount == 0) {
        engine::Debug::LogError("WeaponUpdater '" + gameObject().name() + "': the gun has no levels");
        return;
    }
    // Levels count from 1: with five levels, a saved 7 becomes 5 and a saved 0 becomes 1.
    const int level = engine::Mathf::Clamp(upgrade->weaponLevel, 1, levelCount);
    if (level != upgrade->weaponLevel)
        engine::Debug::LogWarning("WeaponUpdater '" + gameObject().name() + "': saved level " +
                                  std::to_string(upgrade->weaponLevel) + " is outside levels 1 to " +
                                  std::to_string(levelCount) + "; level " + std::to_string(level) + " is used");
    // The gun gets its level first, so the item's update and the event both follow the change.
    gun->SetLevelIndex(level);
    item->UpdateDualWieldStatus();
    OnUpdate.Raise(gun->levelIndex);
}

} // namespace slowfire
