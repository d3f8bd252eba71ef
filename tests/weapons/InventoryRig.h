#pragma once
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Template.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Vector3.h"
#include "records/PlayerLoadout.h"
#include "records/PlayerPerks.h"
#include "records/WeaponInventory.h"
#include "weapons/WeaponLevelStats.h"
#include "weapons/WeaponType.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}

namespace slowfire {
class AmmoManager;
class HoldOverdrive;
class Item;
class TimeManager;
class Weapon;
class WeaponManager;
}

namespace testing_support {

// Gun ids of the catalogue below.
enum GunId { kPistol = 1, kRifle = 2, kShotgun = 3, kSmg = 4, kSniper = 5 };

// The shared assets of the player's weapons, and the gun templates of the catalogue. They
// outlive the world, as shared assets and templates do in the game.
struct InventoryAssets {
    InventoryAssets();

    slowfire::WeaponInventory inventory;
    slowfire::PlayerLoadout loadout;
    slowfire::SaveTemplate save;
    slowfire::PlayerPerks perks;
    slowfire::FloatVariable ammoLeft;
    slowfire::IntVariable inRun;
    slowfire::IntVariable unlockSlowMoCoolDown; // 0: slow motion has a cooldown
    slowfire::IntVariable overdriveState;
    std::array<slowfire::WeaponLevelStats, 3> levels;
    engine::AnimatorController gunAnimations; // an idle state and a reload clip ending in Reload
    engine::Template bulletTemplate;
    std::vector<engine::Template> guns; // by catalogue entry
    // Runs on every gun built from a template, before it wakes.
    std::function<void(slowfire::Weapon&)> configureGun;

    static constexpr float kReloadClipLength = 0.4f;
};

// The game scene's weapon side in code: the time manager, the weapon button, the hands with
// their two holders and a pickup trigger, and the ammunition reserve, fed by scripted input.
class InventoryRig {
public:
    InventoryRig(engine::World& world, InventoryAssets& assets);
    ~InventoryRig();
    InventoryRig(const InventoryRig&) = delete;
    InventoryRig& operator=(const InventoryRig&) = delete;

    // Wakes everything with this default loadout and steps the first frame (the loadout is built).
    void Build(std::vector<int> defaultLoadout, float reserve = 1000.0f);

    // A gun of the catalogue lying in the level at 'position' (the hands are at the origin).
    slowfire::Item* PlaceGun(int weaponID, const engine::Vector3& position);
    // Presses the weapon button for 'seconds' of real time, then releases it.
    void PressWeaponButton(float seconds);
    void Tap() { PressWeaponButton(0.1f); }
    // Holds fire until 'shots' more shots went out (at most 'limit' frames).
    void FireShots(int shots, int limit = 2000);
    void StepSeconds(float seconds);

    slowfire::Weapon* HeldGun() const;
    int HeldId() const;
    std::vector<int> LoadoutIds() const;

    engine::World& world;
    InventoryAssets& assets;
    engine::ScriptedInput input;
    slowfire::TimeManager* timeManager = nullptr;
    slowfire::HoldOverdrive* weaponButton = nullptr;
    slowfire::WeaponManager* hands = nullptr;
    slowfire::AmmoManager* ammo = nullptr;
    int shotsFired = 0;

private:
    engine::GameObject* BuildGun(engine::World& world, int weaponID, slowfire::WeaponType type, float cost,
                                 const char* name);
};

} // namespace testing_support
