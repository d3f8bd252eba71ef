#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace slowfire {

class GameEvent;
class IntVariable;
class LootManager;
class SaveTemplate;
class SpriteVariable;

// Permanent weapon unlocks: every completed level fills the counter, and at the goal the
// next gun of the loot catalogue joins the loot. Goal: 2 levels while at most 6 guns are
// unlocked, 1 from then on.
class ProgressionManager : public engine::Component {
public:
    bool unlockAllWeapon = false;
    SaveTemplate* playerSave = nullptr;
    GameEvent* OnWeaponUnlock = nullptr;
    GameEvent* OnAllWeaponUnlock = nullptr;
    IntVariable* levelCountNeeded = nullptr;
    IntVariable* levelCompleted = nullptr;
    IntVariable* maxWeaponUnlockLevel = nullptr;
    IntVariable* weaponUnlockCount = nullptr; // beyond the 3 guns of the start
    SpriteVariable* weaponUnlockIcon = nullptr;
    SpriteVariable* nextWeaponUnlockIcon = nullptr;
    int beginnerLevelCountRequired = 2;
    int defaultLevelCountRequired = 1;
    engine::Handle<LootManager> lootManager;
    int switchWeaponLevelCountRequired = 6;

    static inline engine::Event<> OnImageLoaded; // after each progress update

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("unlockAllWeapon", unlockAllWeapon);
        v.Field("playerSave", playerSave);
        v.Field("OnWeaponUnlock", OnWeaponUnlock);
        v.Field("OnAllWeaponUnlock", OnAllWeaponUnlock);
        v.Field("levelCountNeeded", levelCountNeeded);
        v.Field("levelCompleted", levelCompleted);
        v.Field("maxWeaponUnlockLevel", maxWeaponUnlockLevel);
        v.Field("weaponUnlockCount", weaponUnlockCount);
        v.Field("weaponUnlockIcon", weaponUnlockIcon);
        v.Field("nextWeaponUnlockIcon", nextWeaponUnlockIcon);
        v.Field("beginnerLevelCountRequired", beginnerLevelCountRequired);
        v.Field("defaultLevelCountRequired", defaultLevelCountRequired);
        v.Field("lootManager", lootManager);
        v.Field("switchWeaponLevelCountRequired", switchWeaponLevelCountRequired);
    }

    void Awake() override;

    // The save record was read: goal, catalogue size and the saved counter.
    void RefreshProgression();
    // A level was completed.
    void UpdateProgression();
    // A level loaded: a full bar empties for the next unlock.
    void ResetProgressBar();
    void UpdateWeaponUnlockCount();

private:
    bool Ready() const;
    int RequiredLevels() const;
    void Unlock();

    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
