#include "progression/LootManager.h"

#include "core/IntVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/Log.h"
#include "signals/GameManagerSignals.h"

namespace slowfire {

void LootManager::Awake()
{
    maxWeaponUnlockLevelCount = static_cast<int>(lootItemList.size());
}

void LootManager::Start()
{
    subs_.Add(GameManagerSignals::onGameLoaded, this, &LootManager::RefreshWeaponProgression);
}

void LootManager::RefreshWeaponProgression()
{
    if (!playerSave) {
        engine::Debug::LogError("LootManager: no save record set");
        return;
    }
    if (playerSave->weaponUnlockLevel == 0) {
        playerSave->weaponUnlockLevel = defaultWeaponUnlockedLevel;
        playerSave->Save();
    }
    onProgressionLoaded.Raise();
}

int LootManager::UnlockedPosition() const
{
    return (currentWeaponUnlockLevelCount ? currentWeaponUnlockLevelCount->RuntimeValue : 0) +
           defaultWeaponUnlockedLevel;
}

engine::SpriteRef LootManager::IconAt(int position) const
{
    if (position < 0 || position >= maxWeaponUnlockLevelCount)
        return {};
    return lootItemList[static_cast<size_t>(position)].weaponIcon;
}

engine::SpriteRef LootManager::UpdateLootPool() const
{
    const int position = UnlockedPosition();
    if (playerSave && position == playerSave->weaponUnlockLevel)
        return {};
    return IconAt(position);
}

engine::SpriteRef LootManager::GetNextWeaponIcon() const
{
    return IconAt(UnlockedPosition());
}

} // namespace slowfire
