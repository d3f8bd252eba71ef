/*
 * Keeps a pool of gun templates and hides guns from it in a level's terminals. StoreLocationData
 * or GenerateLootNoWave supplies spots and a count, GenerateLoot draws a spot and a gun, and
 * PlaceWeapon builds the gun and hands it to the spot's DataPoint. Opened terminals are counted
 * through OnOpenChest, and that count decides whether a generation may place a gun. lootAvailable
 * is the lasting pool, while takeList_ is the working copy that draws remove from. The icon
 * methods work apart from this, from the unlock count and the catalogue.
 */
#include "progression/LootManager.h"

#include "audio/AudioManager.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "progression/DataPoint.h"
#include "signals/GameManagerSignals.h"
#include "ui/Message.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

#include <string>

namespace slowfire {

namespace {

// Takes a random entry out of a take list; null from an empty one.
template <class T>
T TakeRandom(std::vector<T>& list, engine::Random& random)
{
    if (list.empty())
        return T{};
    // The index must stay below the size, so this relies on the integer Range leaving out its
    // upper bound.
    const int index = random.Range(0, static_cast<int>(list.size()));
    // Copied before the erase, which removes the entry from the list.
    T taken = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    return taken;
}

} // namespace

void LootManager::Awake()
{
    maxWeaponUnlockLevelCount = static_cast<int>(lootItemList.size());
    // Starting at the full offset lets the first generation place a gun before a terminal has been
    // opened.
    lootOffsetCounter = lootOffset;
    takeList_ = lootAvailable;
    // At creation, not on the first frame: the game scene's load raises onGameLoaded before
    // any of its components has had a frame.
    subs_.Add(GameManagerSignals::onGameLoaded, this, &LootManager::RefreshWeaponProgression);
    subs_.Add(GameManagerSignals::onGameOver, this, &LootManager::ResetLootLevelIndex);
    subs_.Add(GameManagerSignals::onLevelLoaded, this, &LootManager::AddLevelWeaponsInGlobalLootPool);
    subs_.Add(GameManagerSignals::onLevelUnLoaded, this, &LootManager::ResetReadyState);
    subs_.Add(DataPoint::OnOpenChest, this, &LootManager::CountNewWeaponSpawned);
}

void LootManager::Start()
{
    AddLevelWeaponsInGlobalLootPool();
}

void LootManager::RefreshWeaponProgression()
{
    // Enabled ahead of the save check, so loot generation can still be triggered without a save
    // record.
    if (GameEventListener* listener = generationEvent.Get())
        listener->SetEnabled(true);
    if (!playerSave) {
        engine::Debug::LogError("LootManager: no save record set");
        return;
    }
    // Level 0 marks a save with no unlocks yet; it is raised to 3 and written at once, so later
    // loads skip this step.
    if (playerSave->weaponUnlockLevel == 0) {
        playerSave->weaponUnlockLevel = defaultWeaponUnlockedLevel;
        playerSave->Save();
    }
    onProgressionLoaded.Raise();
}

int LootManager::UnlockedPosition() const
{
    // The variable counts unlocks beyond the starting guns: a count of 2 gives position 5, and a
    // missing variable gives 3, the first entry after positions 0 to 2.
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
    // When the position equals the saved unlock level there is no icon to show: a count of 2
    // against a saved level of 5 returns none.
    if (playerSave && position == playerSave->weaponUnlockLevel)
        return {};
    return IconAt(position);
}

engine::SpriteRef LootManager::GetNextWeaponIcon() const
{
    return IconAt(UnlockedPosition());
}

// Weapons already in the pool gain entries when a new run adds the tables again.
void LootManager::AddLevelWeaponsInGlobalLootPool()
{
    if (lootlevelIndex >= static_cast<int>(allLevelLootTables.size()))
        return;
    for (const engine::Template* weapon : allLevelLootTables[static_cast<size_t>(lootlevelIndex)].weaponList) {
        // The gun goes into both lists: the pool keeps it for later refills, and the take list
        // makes it drawable now, even when half used up.
        lootAvailable.push_back(weapon);
        takeList_.push_back(weapon);
    }
    // Moves on to the next level's table; ResetLootLevelIndex sets it back to the first on game
    // over.
    ++lootlevelIndex;
}

void LootManager::KeepLocations(const std::vector<engine::GameObject*>& locationsParam, int lootCountParam)
{
    // Replaces the former spots and leaves out null ones, so SpotCount may be lower than the
    // number passed in.
    locations_.clear();
    for (engine::GameObject* spot : locationsParam)
        if (spot)
            locations_.emplace_back(spot);
    lootCount_ = lootCountParam;
}

void LootManager::StoreLocationData(const std::vector<engine::GameObject*>& locationsParam, int lootCountParam)
{
    KeepLocations(locationsParam, lootCountParam);
    *DataPoint::canSpawn = false;
    // The listener is switched on once the spots are stored, so a generation it triggers finds
    // them.
    if (GameEventListener* listener = generationEvent.Get())
        listener->SetEnabled(true);
}

void LootManager::GenerateLootNoWave(const std::vector<engine::GameObject*>& locationsParam, int lootCountParam)
{
    KeepLocations(locationsParam, lootCountParam);
    *DataPoint::canSpawn = true;
    GenerateLoot();
}

// With no spot or no gun to give, nothing is placed and the count of empty terminals stays.
void LootManager::GenerateLoot()
{
    // Spots left from an earlier generation are dropped, so RandomLocation refills from the
    // current locations_.
    locationTakeList_.clear();
    for (int round = 0; round < lootCount_; ++round) {
        // With an offset of 2, a placement sets the counter to 0, and the remaining rounds are
        // skipped until two terminals have been opened.
        if (lootOffsetCounter < lootOffset)
            continue;
        engine::GameObject* spot = RandomLocation();
        // The gun is drawn only when a spot was found, so a missing spot takes nothing out of the
        // take list.
        const engine::Template* weapon = spot ? RandomWeapon() : nullptr;
        if (!weapon)
            break;
        PlaceWeapon(*spot, *weapon);
        lootOffsetCounter = 0.0f;
    }
    *DataPoint::canSpawn = true;
    // A message still pending is cancelled first, so two generations close together announce
    // themselves once. This part runs even when no gun was placed.
    CancelInvoke(&LootManager::MessageToPlayer);
    Invoke(&LootManager::MessageToPlayer, messageDelay);
}

engine::GameObject* LootManager::RandomLocation()
{
    // Spots are drawn without repeats until the list runs out, then it is refilled from
    // locations_.
    if (locationTakeList_.empty())
        locationTakeList_ = locations_;
    return TakeRandom(locationTakeList_, world().random).Get();
}

const engine::Template* LootManager::RandomWeapon()
{
    // The take list carries over between generations, so its entries are used up before the pool
    // is copied again and guns can repeat.
    if (takeList_.empty())
        takeList_ = lootAvailable;
    return TakeRandom(takeList_, world().random);
}

void LootManager::PlaceWeapon(engine::GameObject& spot, const engine::Template& weapon)
{
    engine::GameObject* gun =
        world().Instantiate(weapon, spot.transform().position(), spot.transform().rotation());
    if (!gun)
        return;
    ApplySavedLevel(*gun);
    // Revealed, it lies in the level to be picked up, not in a hand.
    if (Item* item = gun->GetComponent<Item>())
        item->OnGround = true;
    // Hidden before it is handed over, so the gun does not show at the spot ahead of its reveal.
    gun->SetActive(false);
    DataPoint* terminal = spot.GetComponentInParent<DataPoint>();
    if (!terminal) {
        engine::Debug::LogError("LootManager: loot spot '" + spot.name() + "' has no DataPoint");
        // Without a terminal nothing could reveal the hidden gun, so it is destroyed here.
        world().Destroy(gun);
        return;
    }
    terminal->BeginSpawnObject(*gun);
}

// A saved level outside the gun's levels takes the nearest one.
void LootManager::ApplySavedLevel(engine::GameObject& gun) const
{
    const Item* item = gun.GetComponent<Item>();
    Weapon* weapon = gun.GetComponent<Weapon>();
    // The saved upgrade is looked up by the gun's weaponID; without one the gun keeps the level it
    // was built with.
    const WeaponUpgrade* upgrade = item && playerSave ? playerSave->FindWeaponUpgrade(item->weaponID) : nullptr;
    if (!upgrade || !weapon || weapon->levels.empty())
        return;
    // For a gun with five levels, a saved 7 becomes 5 and a saved 0 becomes 1.
    weapon->SetLevelIndex(engine::Mathf::Clamp(upgrade->weaponLevel, 1, static_cast<int>(weapon->levels.size())));
}

void LootManager::MessageToPlayer()
{
    // Sound and banner are independent: an empty name or text, or a missing instance, skips just
    // that one.
    if (AudioManager* audio = AudioManager::Instance(); audio && !spawnSound.empty())
        audio->Play(spawnSound, audioSource.Get(), false, false);
    if (Message* banner = Message::Instance(); banner && !unlockMessage.empty())
        banner->ActivateMessage(unlockMessage);
}

void LootManager::ResetReadyState()
{
    // Both lists and the count go together, so a generation before new spots arrive runs no
    // rounds.
    locations_.clear();
    locationTakeList_.clear();
    lootCount_ = 0;
}

void LootManager::CountNewWeaponSpawned()
{
    // Each opened terminal adds one towards lootOffset, and GenerateLoot sets the count back to 0
    // after a placement.
    lootOffsetCounter += 1.0f;
    engine::Debug::Log("Empty terminals since the last gun: " + std::to_string(static_cast<int>(lootOffsetCounter)));
}

} // namespace slowfire
