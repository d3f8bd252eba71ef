#include "levels/Museum.h"

#include "core/IntVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "progression/LootDisplay.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

#include <algorithm>

namespace slowfire {

void Museum::OnTriggerEnter(engine::Collider&)
{
    if (!playerSave) {
        engine::Debug::LogError("Museum: no save record to read the unlocked guns from");
        return;
    }
    StartCoroutine(IOpenDisplay(playerSave->weaponUnlockLevel));
    if (engine::BoxCollider* volume = GetComponent<engine::BoxCollider>())
        volume->SetEnabled(false);
}

// The stands up to the unlock level open, as many as there are when every gun is unlocked.
engine::Coroutine Museum::IOpenDisplay(int weaponLevel)
{
    const int opened = std::clamp(weaponLevel + 1, 0, StandCount());
    for (int i = 0; i < opened; ++i) {
        if (LootDisplay* stand = displays[static_cast<size_t>(i)].Get())
            stand->PlayAnimAtion();
        co_await engine::WaitForSecondsRealtime{delay};
    }
    TellLevelsToGo(weaponLevel);
}

// At the current rate: the a-th locked gun needs a rates' worth, less what is done already.
void Museum::TellLevelsToGo(int weaponLevel) const
{
    const int rate = levelCountToUnlock ? levelCountToUnlock->RuntimeValue : 0;
    const int done = levelCount ? levelCount->RuntimeValue : 0;
    for (int a = 1; weaponLevel + a < StandCount(); ++a) {
        if (weaponLevel + a < 0)
            continue;
        const LootDisplay* stand = displays[static_cast<size_t>(weaponLevel + a)].Get();
        if (Item* gun = stand ? stand->item.Get() : nullptr)
            gun->levelCountToUnlock = a * rate - done;
    }
}

} // namespace slowfire
