/*
 * Turns completed levels into permanent weapon unlocks and publishes the state through shared
 * variables. RefreshProgression loads the saved state into those variables, UpdateProgression
 * advances and saves it when a level unloads, and ResetProgressBar empties a full counter when the
 * next level loads. The save record holds the lasting values, while the variables carry the
 * current goal, counter and icons.
 */
#include "progression/ProgressionManager.h"

#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "core/SpriteVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/Log.h"
#include "progression/LootManager.h"
#include "signals/GameManagerSignals.h"

#include <algorithm>

namespace slowfire {

namespace {

void Raise(GameEvent* event)
{
    if (event)
        event->Raise();
}

} // namespace

// At creation, as the loot manager whose refresh it answers: the game scene's load raises
// onGameLoaded before its components' first frame.
void ProgressionManager::Awake()
{
    subs_.Add(LootManager::onProgressionLoaded, this, &ProgressionManager::RefreshProgression);
    subs_.Add(GameManagerSignals::onLevelUnLoaded, this, &ProgressionManager::UpdateProgression);
    subs_.Add(GameManagerSignals::onLevelLoaded, this, &ProgressionManager::ResetProgressBar);
    subs_.Add(GameManagerSignals::onGameLoaded, this, &ProgressionManager::UpdateWeaponUnlockCount);
    if (levelCountNeeded)
        levelCountNeeded->RuntimeValue = beginnerLevelCountRequired;
}

// The two GameEvent pointers are not required here, because Raise accepts null.
bool ProgressionManager::Ready() const
{
    if (playerSave && lootManager && levelCountNeeded && levelCompleted && maxWeaponUnlockLevel && weaponUnlockCount &&
        weaponUnlockIcon && nextWeaponUnlockIcon)
        return true;
    engine::Debug::LogError("ProgressionManager: a reference is not set");
    return false;
}

int ProgressionManager::RequiredLevels() const
{
    // Reads playerSave unchecked, so callers must pass Ready first.
    return playerSave->weaponUnlockLevel > switchWeaponLevelCountRequired ? defaultLevelCountRequired
                                                                          : beginnerLevelCountRequired;
}

void ProgressionManager::RefreshProgression()
{
    if (!Ready())
        return;
    levelCountNeeded->RuntimeValue = RequiredLevels();
    maxWeaponUnlockLevel->RuntimeValue = lootManager->maxWeaponUnlockLevelCount;
    // A saved value of -1 leaves the current counter as it stands.
    if (playerSave->weaponUnlockProgression != -1)
        levelCompleted->RuntimeValue = playerSave->weaponUnlockProgression;
    if (unlockAllWeapon) {
        engine::Debug::Log("All weapon unlock cheat activated");
        // Needs the maximum copied from the loot manager above, so that assignment has to come
        // first.
        playerSave->weaponUnlockLevel = maxWeaponUnlockLevel->RuntimeValue;
    }
    // The next gun shows from the start, not only once a level is completed.
    nextWeaponUnlockIcon->RuntimeValue = lootManager->IconAt(playerSave->weaponUnlockLevel);
}

void ProgressionManager::UpdateProgression()
{
    if (!Ready())
        return;
    if (playerSave->weaponUnlockLevel < maxWeaponUnlockLevel->RuntimeValue) {
        levelCompleted->RuntimeValue += 1;
        nextWeaponUnlockIcon->RuntimeValue = lootManager->GetNextWeaponIcon();
        // The goal is recomputed before the comparison, since an earlier unlock may have crossed
        // the switch level.
        levelCountNeeded->RuntimeValue = RequiredLevels();
        if (levelCompleted->RuntimeValue >= levelCountNeeded->RuntimeValue)
            Unlock();
    } else {
        // With nothing left to unlock, the bar is held full and the event is raised on each
        // further completed level.
        levelCompleted->RuntimeValue = levelCountNeeded->RuntimeValue;
        Raise(OnAllWeaponUnlock);
    }
    // After an unlock this stores the full counter, because Unlock does not clear it.
    playerSave->weaponUnlockProgression = levelCompleted->RuntimeValue;
    playerSave->Save();
    OnImageLoaded.Raise();
}

void ProgressionManager::Unlock()
{
    // The level rises before the icon lookup and the count below, which both read the new value;
    // the minimum keeps it within the catalogue.
    playerSave->weaponUnlockLevel = std::min(playerSave->weaponUnlockLevel + 1, maxWeaponUnlockLevel->RuntimeValue);
    weaponUnlockIcon->RuntimeValue = lootManager->UpdateLootPool();
    nextWeaponUnlockIcon->RuntimeValue = lootManager->IconAt(playerSave->weaponUnlockLevel);
    Raise(OnWeaponUnlock);
    UpdateWeaponUnlockCount();
}

void ProgressionManager::ResetProgressBar()
{
    // A counter of 2 with a goal of 2 returns to 0, while 1 of 2 is kept for the next level.
    if (levelCompleted && levelCountNeeded && levelCompleted->RuntimeValue >= levelCountNeeded->RuntimeValue)
        levelCompleted->RuntimeValue = 0;
}

void ProgressionManager::UpdateWeaponUnlockCount()
{
    // Counts only unlocks beyond the starting level, so a save at that level gives 0.
    if (playerSave && weaponUnlockCount)
        weaponUnlockCount->RuntimeValue = playerSave->weaponUnlockLevel - SaveTemplate::kDefaultWeaponUnlockLevel;
}

} // namespace slowfire
