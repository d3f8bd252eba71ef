#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SpriteRef.h"
#include "platform/core/Subscriptions.h"
#include "progression/LootCatalogueEntry.h"

#include <vector>

namespace slowfire {

class IntVariable;
class SaveTemplate;

// The loot catalogue in unlock order, and the icons of the guns that unlock next.
class LootManager : public engine::Component {
public:
    static constexpr int defaultWeaponUnlockedLevel = 3;

    SaveTemplate* playerSave = nullptr;
    std::vector<LootCatalogueEntry> lootItemList; // position 0 first
    IntVariable* currentWeaponUnlockLevelCount = nullptr; // beyond the 3 guns of the start
    int maxWeaponUnlockLevelCount = 0;                    // size of lootItemList

    static inline engine::Event<> onProgressionLoaded;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerSave", playerSave);
        v.Field("lootItemList", lootItemList);
        v.Field("currentWeaponUnlockLevelCount", currentWeaponUnlockLevelCount);
    }

    void Awake() override;
    void Start() override;

    // The game scene loaded: a save with nothing unlocked starts at the 3 guns.
    void RefreshWeaponProgression();
    // The icon of the gun just unlocked; none when the catalogue has no gun there.
    engine::SpriteRef UpdateLootPool() const;
    // The icon of the next gun to unlock; none past the end of the catalogue.
    engine::SpriteRef GetNextWeaponIcon() const;
    // The icon at a catalogue position; none outside the catalogue.
    engine::SpriteRef IconAt(int position) const;

private:
    int UnlockedPosition() const;

    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
