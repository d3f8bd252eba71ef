#pragma once
#include "core/SingleInstance.h"
#include "signals/WeaponManagerSignals.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "records/LoadoutSlot.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class Image;
class Transform;
}

namespace slowfire {

class HandManager;
class IntVariable;
class Item;
class PlayerLoadout;
class SaveTemplate;
class Weapon;
class WeaponInventory;
class WeaponStatsUITracker;

// The player's hands: builds the loadout from the save record, holds one gun at a time,
// cycles guns on a tap of the weapon button, falls back to the free pistol in slot 0 when the
// reserve runs dry, takes up guns found in the level (replacing one, or as a second gun held
// akimbo), drops the held gun at game over and gives it back on a revive, and removes
// worn-out guns. Guns put under the hands without a loadout (tests, the tutorial) are still
// found for the akimbo and worn-out operations.
class WeaponManager : public SingleInstance<WeaponManager>, public WeaponManagerSignals {
public:
    SaveTemplate* playerSave = nullptr;       // playerLoadout and the upgrade table
    WeaponInventory* inventory = nullptr;     // gun id -> gun template
    PlayerLoadout* currentLoadout = nullptr;  // the carried guns
    std::vector<int> defaultLoadout;          // given when the save holds none; entry 0 is the pistol
    int maxWeaponNumber = 3;                  // most guns carried
    std::vector<engine::Handle<engine::GameObject>> weaponHolders; // [0] main hand, [1] second hand
    engine::Handle<HandManager> handManager;
    engine::Handle<engine::Image> weaponIconHolder;
    engine::Handle<engine::Image> secondWeaponIconHolder;
    engine::Handle<WeaponStatsUITracker> statsTracker;
    IntVariable* InRun = nullptr; // 1 in a combat level, 0 in the headquarters
    std::string itemTag = "Item";
    std::string lockItemTag = "LockItem";
    std::string weaponDropSound;
    std::string weaponSwapSound;
    engine::Handle<engine::AudioSource> audioSource;

    engine::Handle<Item> currentWeapon;       // in the main hand
    engine::Handle<Item> currentAkimboWeapon; // in the second hand
    int index = 0;                            // loadout position of currentWeapon; -1 when none
    int lastIndex = -1;                       // loadout length - 1
    engine::Handle<engine::GameObject> weaponAvailable; // the gun the player stands next to
    engine::Handle<Item> dropWeapon;          // dropped at game over, taken back on a revive
    bool dropDefaultPistol = false;           // the last drop was the gun in slot 0

    void OnEnable() override;
    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void StartWithLoadout();
    // A short tap of the weapon button: the next gun; with three or more, slot 0 is skipped.
    void SwapWeapon();
    // The reserve ran dry: back to the pistol in slot 0.
    void SwapToLastWeapon();
    // Takes the gun in reach as the new main gun (false) or as the second gun (true).
    void SwitchWeapon(bool akimbo);
    void SwitchOffAkimbo();
    void DropCurrentWeapon();
    void TakeDropWeapon();
    // A worn-out gun goes: the main one (after putting the second one away), or the second one.
    void DropCurrentWeaponToDestroy();
    // A worn-out gun that was put away before its drop: its slot goes with it.
    void RemoveFromLoadout(const Item& item);
    void DestroyAkimboWeapon();

    bool InAkimboMode() const { return inAkimboMode; }
    void SetInAkimboMode(bool akimbo) { inAkimboMode = akimbo; }
    engine::GameObject* WeaponAvailable() const { return weaponAvailable.Get(); }
    const std::vector<LoadoutSlot>& Loadout() const;
    // The gun in the main or the second hand, or null.
    Weapon* HeldGun(bool secondHand) const;


    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerSave", playerSave);
        v.Field("inventory", inventory);
        v.Field("currentLoadout", currentLoadout);
        v.Field("defaultLoadout", defaultLoadout);
        v.Field("maxWeaponNumber", maxWeaponNumber, {0, 16});
        v.Field("weaponHolders", weaponHolders);
        v.Field("handManager", handManager);
        v.Field("weaponIconHolder", weaponIconHolder);
        v.Field("secondWeaponIconHolder", secondWeaponIconHolder);
        v.Field("statsTracker", statsTracker);
        v.Field("InRun", InRun);
        v.Field("itemTag", itemTag);
        v.Field("lockItemTag", lockItemTag);
        v.Field("weaponDropSound", weaponDropSound);
        v.Field("weaponSwapSound", weaponSwapSound);
        v.Field("audioSource", audioSource);
    }

private:
    // Loadout building
    std::vector<int> LoadoutIds() const;
    void AddToLoadout(int weaponID);
    bool Carries(int weaponID) const;
    void EmptyLoadout();

    // Holding
    std::vector<LoadoutSlot>& Slots();
    void SelectByIndex();
    void Hold(Item& item, int slot);
    void RefreshIndex();
    int SlotOf(const Item* item) const;
    void RemoveSlot(int slot);
    engine::Transform& Holder(int hand);
    void ShowIcon(engine::Image* holder, const Item& item);
    void TakeAsSecondGun(Item& picked);
    void TakeAsMainGun(Item& picked);
    void MakeRoomForPickup();
    void Discard(Weapon& gun, bool destroy);
    void SetArmsPose(bool akimbo);

    // Proximity
    void DetectItem(engine::GameObject& candidate);
    void ShowPickupPrompt(Item& item);
    void DetectLockedItem(engine::GameObject& candidate);
    void ForgetAvailableWeapon();

    void CloseStats();
    void HidePrompt();
    void PutSecondGunAway(bool destroy);

    bool inAkimboMode = false; // two guns are held
    // The prompt's texts, kept between physics steps so that showing them again allocates nothing.
    struct PromptNumber {
        std::string text;
        float value = 0.0f;
        bool made = false;
    };
    static std::string_view PromptText(PromptNumber& number, float value);
    PromptNumber promptCost_;
    int lockLevels_ = -1;
    std::string lockText_;
    std::vector<LoadoutSlot> noLoadout_;                // stands in when no loadout asset is set
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
