#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SpriteRef.h"
#include "platform/core/Subscriptions.h"
#include "progression/LootCatalogueEntry.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
struct Template;
}

namespace slowfire {

class GameEventListener;
class IntVariable;
class SaveTemplate;

// One level's guns for the loot pool.
struct LevelLootTable {
    std::string levelName;
    std::vector<const engine::Template*> weaponList;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("levelName", levelName);
        v.Field("weaponList", weaponList);
    }
};

// The loot of the combat levels: a pool of guns that grows level by level, at most one of which
// is hidden in one of the level's terminals per generation, and only after lootOffset empty
// terminals were opened since the last one. Also the catalogue in unlock order, with the icons
// of the guns that unlock next.
class LootManager : public engine::Component {
public:
    static constexpr int defaultWeaponUnlockedLevel = 3;

    SaveTemplate* playerSave = nullptr;
    std::vector<LootCatalogueEntry> lootItemList; // position 0 first
    std::vector<const engine::Template*> lootAvailable; // the loot pool; may start empty
    std::vector<LevelLootTable> allLevelLootTables;    // in level order
    std::string spawnSound;
    std::string unlockMessage;
    float messageDelay = 1.0f; // scaled seconds
    engine::Handle<GameEventListener> generationEvent;
    engine::Handle<engine::AudioSource> audioSource;
    float lootOffset = 2.0f;
    IntVariable* currentWeaponUnlockLevelCount = nullptr; // beyond the 3 guns of the start
    int maxWeaponUnlockLevelCount = 0;                    // size of lootItemList
    int lootlevelIndex = 0;                               // next level table to add
    float lootOffsetCounter = 0.0f;                       // empty terminals since the last gun

    static inline engine::Event<> onProgressionLoaded;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerSave", playerSave);
        v.Field("lootItemList", lootItemList);
        v.Field("lootAvailable", lootAvailable);
        v.Field("allLevelLootTables", allLevelLootTables);
        v.Field("spawnSound", spawnSound);
        v.Field("unlockMessage", unlockMessage);
        v.Field("messageDelay", messageDelay);
        v.Field("generationEvent", generationEvent);
        v.Field("audioSource", audioSource);
        v.Field("lootOffset", lootOffset);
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

    // A wave level: its spots wait for the end of the waves, the terminals stay shut.
    void StoreLocationData(const std::vector<engine::GameObject*>& locationsParam, int lootCountParam);
    // A level without waves: the loot goes in at once.
    void GenerateLootNoWave(const std::vector<engine::GameObject*>& locationsParam, int lootCountParam);
    void GenerateLoot();
    void AddLevelWeaponsInGlobalLootPool();
    void ResetLootLevelIndex() { lootlevelIndex = 0; }
    // The level left: its spots go with it.
    void ResetReadyState();
    void CountNewWeaponSpawned();

    int SpotCount() const { return static_cast<int>(locations_.size()); }

private:
    int UnlockedPosition() const;
    void KeepLocations(const std::vector<engine::GameObject*>& locationsParam, int lootCountParam);
    engine::GameObject* RandomLocation();
    const engine::Template* RandomWeapon();
    void PlaceWeapon(engine::GameObject& spot, const engine::Template& weapon);
    void ApplySavedLevel(engine::GameObject& gun) const;
    void MessageToPlayer();

    std::vector<engine::Handle<engine::GameObject>> locations_;
    std::vector<engine::Handle<engine::GameObject>> locationTakeList_;
    std::vector<const engine::Template*> takeList_;
    int lootCount_ = 0;
    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
