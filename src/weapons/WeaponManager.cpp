/*
 * Keeps the list of carried guns and the guns in the player's hands in agreement while guns are
 * given, cycled, picked up, paired, dropped and worn out. Game signals and trigger contacts drive
 * it: contacts record the gun in reach, and a later pickup request consumes that record. The slot
 * list, index, lastIndex and currentWeapon describe one state together, so code that changes the
 * list must bring the others up to date before selecting again. The second gun of a pair lives
 * outside the slot list and is put away before the main gun is swapped, replaced or dropped.
 */
#include "weapons/WeaponManager.h"

#include "signals/GameManagerSignals.h"
#include "core/IntVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"
#include "weapons/Item.h"
#include "records/PlayerLoadout.h"
#include "records/WeaponInventory.h"
#include "time/HoldOverdrive.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/CatalogueSound.h"
#include "weapons/HandManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponStatsUITracker.h"

#include <string>

namespace slowfire {

namespace {

constexpr int kMainHand = 0;
constexpr int kSecondHand = 1;
constexpr int kInRun = 1;
constexpr int kInHeadquarters = 0;

std::string GunIdText(int weaponID)
{
    return "gun id " + std::to_string(weaponID);
}

} // namespace

// A duplicate, on its way out, listens to nothing.
void WeaponManager::OnEnable()
{
    if (Instance() != this)
        return;
    subs_.Add(HoldOverdrive::OnTouch, this, &WeaponManager::SwapWeapon);
    subs_.Add(AmmoManager::OnNoAmmo, this, &WeaponManager::SwapToLastWeapon);
    subs_.Add(GameManagerSignals::onRestartGame, this, &WeaponManager::StartWithLoadout);
    subs_.Add(GameManagerSignals::onGameLoaded, this, &WeaponManager::StartWithLoadout);
    subs_.Add(GameManagerSignals::onGameOver, this, &WeaponManager::DropCurrentWeapon);
    subs_.Add(GameManagerSignals::onContinueGame, this, &WeaponManager::TakeDropWeapon);
}

void WeaponManager::Start()
{
    StartWithLoadout();
}

void WeaponManager::StartWithLoadout()
{
    if (!inventory || !currentLoadout) {
        engine::Debug::LogWarning("WeaponManager: no inventory or loadout set; the guns under the hands stay as they are");
        return;
    }
    // The old guns go before new copies are made, so a restart doesn't stack a second set under
    // the hands. currentWeapon is cleared first because its gun is among those destroyed.
    CloseStats();
    currentWeapon.Reset();
    EmptyLoadout();
    dropDefaultPistol = false;
    // This test must come before LoadoutIds, which reads entry 0 of defaultLoadout whenever the
    // save holds guns.
    if (defaultLoadout.empty()) {
        engine::Debug::LogError("WeaponManager: defaultLoadout is empty; there is no default pistol to give");
        RefreshIndex();
        return;
    }
    for (int weaponID : LoadoutIds())
        AddToLoadout(weaponID);
    // The last gun built starts in hand: three guns give index 2. If every id was skipped, index
    // is -1 and SelectByIndex does nothing, but the event is still raised.
    index = lastIndex = static_cast<int>(Slots().size()) - 1;
    SelectByIndex();
    OnLoadoutEquiped.Raise();
}

// The save stores the loadout without its first gun, which is always the default pistol.
std::vector<int> WeaponManager::LoadoutIds() const
{
    if (!playerSave || playerSave->playerLoadout.empty())
        return defaultLoadout;
    // With a defaultLoadout of {7, 9} and a saved {3, 5} the result is {7, 3, 5}: only the first
    // default gun joins the saved ones.
    std::vector<int> ids{defaultLoadout[0]};
    ids.insert(ids.end(), playerSave->playerLoadout.begin(), playerSave->playerLoadout.end());
    return ids;
}

// Two copies of one gun may be carried (the second taken from a stand), so a saved id that
// repeats is built again.
void WeaponManager::AddToLoadout(int weaponID)
{
    const engine::Template* gunTemplate = inventory->Find(weaponID);
    if (!gunTemplate || !*gunTemplate) {
        engine::Debug::LogError("WeaponManager: " + GunIdText(weaponID) + " is not in the inventory; skipped");
        return;
    }
    engine::GameObject* copy = world().Instantiate(*gunTemplate, &Holder(kMainHand));
    Item* item = copy ? copy->GetComponent<Item>() : nullptr;
    if (!item) {
        engine::Debug::LogError("WeaponManager: the gun of " + GunIdText(weaponID) + " has no Item; skipped");
        // The copy already hangs under the main hand, so one without an Item is destroyed rather
        // than left there outside the slot list.
        if (copy)
            world().Destroy(copy);
        return;
    }
    item->AddWeapon(Holder(kMainHand));
    item->objectReference = copy;
    Slots().push_back({weaponID, item});
}

void WeaponManager::EmptyLoadout()
{
    // The walk only destroys objects and the list is cleared afterwards, which keeps the iterators
    // valid. Slots whose gun is already gone are passed over.
    std::vector<LoadoutSlot>& slots = Slots();
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot)
        if (Item* item = slot->item.Get())
            world().Destroy(&item->gameObject());
    slots.clear();
}

void WeaponManager::SwapWeapon()
{
    // A gun that forbids switching stops the tap before the sound. With a single gun the sound
    // does play, but neither the selection nor the event follows.
    if (const Weapon* held = HeldGun(false); held && !held->CanSwap())
        return;
    PlayCatalogueSound(audioSource.Get(), weaponSwapSound);
    if (Slots().size() < 2)
        return;
    if (inAkimboMode)
        SwitchOffAkimbo();
    // With three guns, index 2 becomes 3, passes lastIndex 2 and wraps to 1, so the taps run 0, 1,
    // 2, 1. With two guns they alternate between 0 and 1.
    ++index;
    if (index > lastIndex)
        index = Slots().size() > 2 ? 1 : 0;
    SelectByIndex();
    OnWeaponSwap.Raise();
}

// Only a gun of the loadout falls back: without one there is no slot 0 to return to.
void WeaponManager::SwapToLastWeapon()
{
    PlayCatalogueSound(audioSource.Get(), weaponSwapSound);
    // The main gun is noted before the pair is broken up and the selection moves. ChangeWeapon is
    // called on it when it was half of a pair, or when at most two guns are carried. CanSwap isn't
    // asked here, unlike in SwapWeapon.
    Weapon* held = currentWeapon ? currentWeapon.Get()->weapon() : nullptr;
    if (inAkimboMode) {
        SwitchOffAkimbo();
        if (held)
            held->ChangeWeapon();
    } else if (held && Slots().size() <= 2) {
        held->ChangeWeapon();
    }
    // An empty list gives -1, which SelectByIndex turns away, so guns placed under the hands
    // without a loadout keep their active state.
    index = Slots().empty() ? -1 : 0;
    SelectByIndex();
    OnWeaponSwap.Raise();
}

// Other guns go inactive before the selected one wakes, so two never answer the same press.
void WeaponManager::SelectByIndex()
{
    std::vector<LoadoutSlot>& slots = Slots();
    if (index < 0 || index >= static_cast<int>(slots.size()))
        return;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (Item* item = slots[i].item.Get(); item && i != index)
            item->gameObject().SetActive(false);
    Item* held = slots[index].item.Get();
    if (!held)
        return;
    held->gameObject().SetActive(true);
    currentWeapon = held;
    ShowIcon(weaponIconHolder.Get(), *held);
}

void WeaponManager::SwitchWeapon(bool akimbo)
{
    engine::GameObject* candidate = weaponAvailable.Get();
    // A locked item in reach is also stored in weaponAvailable; the tag test keeps it from being
    // picked up unless it carries itemTag.
    Item* picked = candidate && candidate->CompareTag(itemTag) ? candidate->GetComponent<Item>() : nullptr;
    if (!picked)
        return;
    PlayCatalogueSound(audioSource.Get(), weaponDropSound);
    HidePrompt();
    CloseStats();
    weaponAvailable.Reset(); // taken: no longer lying in reach
    OnWeaponUndetected.Raise();
    // A pair is broken up before the new gun is taken, so the second hand is free for either
    // choice. An akimbo request without a main gun falls through to taking a main gun.
    if (inAkimboMode)
        SwitchOffAkimbo();
    if (akimbo && currentWeapon)
        TakeAsSecondGun(*picked);
    else
        TakeAsMainGun(*picked);
    OnPickupWeapon.Raise();
}

void WeaponManager::TakeAsSecondGun(Item& picked)
{
    Item& held = *currentWeapon.Get();
    SetArmsPose(true);
    held.AddWeapon(Holder(kMainHand));
    picked.AddWeapon(Holder(kSecondHand));
    picked.objectReference = &picked.gameObject();
    // The second gun is remembered only by this handle and gets no slot, so it takes no part in
    // cycling or in the maxWeaponNumber count.
    currentAkimboWeapon = &picked;
    // Index 2 marks the second gun and 1 the main one; 0 is restored when the pair ends. HeldGun
    // relies on the 2 to tell the hands apart when no handle is set.
    if (Weapon* second = picked.weapon())
        second->SetAkimboIndex(2);
    if (Weapon* main = held.weapon())
        main->SetAkimboIndex(1);
    held.ToggleArmMesh(false);
    picked.ToggleArmMesh(false);
    inAkimboMode = true;
    ShowIcon(secondWeaponIconHolder.Get(), picked);
    OnAkimbo.Raise();
}

void WeaponManager::TakeAsMainGun(Item& picked)
{
    // Room is made before the push. With a limit of 3 and slot 2 held, that gun leaves, the list
    // shrinks to two, and the new gun becomes slot 2.
    MakeRoomForPickup();
    SetArmsPose(false);
    picked.AddWeapon(Holder(kMainHand));
    picked.objectReference = &picked.gameObject();
    currentWeapon = &picked;
    Slots().push_back({picked.weaponID, &picked});
    ShowIcon(weaponIconHolder.Get(), picked);
    index = lastIndex = static_cast<int>(Slots().size()) - 1;
    SelectByIndex();
    OnWeaponSwap.Raise();
}

// A full loadout gives up the held gun, or the gun in slot 1 while the pistol is held.
void WeaponManager::MakeRoomForPickup()
{
    std::vector<LoadoutSlot>& slots = Slots();
    if (static_cast<int>(slots.size()) < maxWeaponNumber)
        return;
    const int leaving = index != 0 ? index : 1;
    if (leaving < 0 || leaving >= static_cast<int>(slots.size()))
        return;
    if (Item* item = slots[leaving].item.Get()) {
        // SelectByIndex leaves unselected guns inactive, so the gun in slot 1 is asleep while the
        // pistol is held. It is woken before being dropped into the level.
        item->gameObject().SetActive(true);
        item->DropWeapon(false, false);
    }
    RemoveSlot(leaving);
}

void WeaponManager::SwitchOffAkimbo()
{
    PutSecondGunAway(false);
}

void WeaponManager::DestroyAkimboWeapon()
{
    PutSecondGunAway(true);
}

void WeaponManager::PutSecondGunAway(bool destroy)
{
    // Both guns are looked up before any state changes: once the akimbo indices are 0, the search
    // by index could no longer find the second gun.
    Weapon* main = HeldGun(false);
    Weapon* second = HeldGun(true);
    inAkimboMode = false;
    if (main)
        main->SetAkimboIndex(0);
    if (second) {
        second->SetAkimboIndex(0);
        Discard(*second, destroy);
    }
    currentAkimboWeapon.Reset();
    SetArmsPose(false);
    // The main gun goes back to its holder with its own arm mesh, which pairing had switched off,
    // shown again.
    if (Item* held = currentWeapon.Get()) {
        held->ToggleArmMesh(true);
        held->AddWeapon(Holder(kMainHand));
    }
    OnAkimboDisable.Raise();
}

void WeaponManager::DropCurrentWeapon()
{
    if (inAkimboMode)
        SwitchOffAkimbo();
    // Clearing the old record first means that a game over with empty hands leaves nothing for
    // TakeDropWeapon to return.
    dropWeapon.Reset();
    Item* held = currentWeapon.Get();
    if (!held)
        return;
    // Slot 0 must be recognised here, since RefreshIndex sets index to -1 once the gun is gone.
    dropDefaultPistol = index == 0;
    held->DropWeapon(false, false);
    dropWeapon = held;
    RemoveSlot(SlotOf(held));
    currentWeapon.Reset();
    RefreshIndex();
}

void WeaponManager::TakeDropWeapon()
{
    Item* dropped = dropWeapon.Get();
    if (!dropped)
        return;
    CloseStats();
    dropped->AddWeapon(Holder(kMainHand));
    currentWeapon = dropped;
    std::vector<LoadoutSlot>& slots = Slots();
    // The pistol returns to the front because the fallback and the cycling treat slot 0 as its
    // place. Another gun goes to the end: dropping A from {pistol, A, B} and reviving gives
    // {pistol, B, A} with index 2.
    if (dropDefaultPistol) {
        slots.insert(slots.begin(), {dropped->weaponID, dropped});
        index = 0;
        dropDefaultPistol = false;
    } else {
        slots.push_back({dropped->weaponID, dropped});
        index = static_cast<int>(slots.size()) - 1;
    }
    lastIndex = static_cast<int>(slots.size()) - 1;
    // The record is used up, so a second continue without a new drop does nothing.
    dropWeapon.Reset();
    ShowIcon(weaponIconHolder.Get(), *dropped);
    SelectByIndex();
    OnWeaponSwap.Raise();
    HidePrompt();
}

// The swap moves to the next gun first; index is then found again from the gun now held, as
// removing the worn-out one shifts every later slot.
void WeaponManager::DropCurrentWeaponToDestroy()
{
    if (inAkimboMode)
        SwitchOffAkimbo();
    dropDefaultPistol = index == 0;
    // The worn gun is captured before the swap, after which currentWeapon may already be the next
    // one. With A worn in {pistol, A, B}, the swap selects B at 2, removal leaves {pistol, B}, and
    // RefreshIndex finds B at 1.
    Weapon* worn = HeldGun(false);
    Item* wornItem = currentWeapon.Get();
    SwapWeapon();
    if (wornItem) {
        RemoveSlot(SlotOf(wornItem));
        // The swap leaves the worn gun in hand when it forbids switching or is the only one; the
        // handle is then cleared so that index becomes -1.
        if (currentWeapon == wornItem)
            currentWeapon.Reset();
    }
    if (worn)
        Discard(*worn, true);
    RefreshIndex();
}

void WeaponManager::RemoveFromLoadout(const Item& item)
{
    RemoveSlot(SlotOf(&item));
    RefreshIndex();
}

void WeaponManager::Discard(Weapon& gun, bool destroy)
{
    // An Item handles its own drop and receives the destroy flag. A bare gun is destroyed here, or
    // merely disabled so that HeldGun's search passes over it.
    if (Item* item = gun.GetComponent<Item>()) {
        item->DropWeapon(false, destroy);
        return;
    }
    if (destroy)
        world().Destroy(&gun.gameObject());
    else
        gun.SetEnabled(false);
}

const std::vector<LoadoutSlot>& WeaponManager::Loadout() const
{
    return currentLoadout ? currentLoadout->loadout : noLoadout_;
}

std::vector<LoadoutSlot>& WeaponManager::Slots()
{
    return currentLoadout ? currentLoadout->loadout : noLoadout_;
}

void WeaponManager::RefreshIndex()
{
    // The position is found again from the held gun itself, which stays right however the slots
    // have shifted; no held gun gives -1.
    index = SlotOf(currentWeapon.Get());
    lastIndex = static_cast<int>(Slots().size()) - 1;
}

int WeaponManager::SlotOf(const Item* item) const
{
    const std::vector<LoadoutSlot>& slots = Loadout();
    // Slots are matched by Item and not by weaponID, since two copies of one gun share an id. The
    // null test keeps an empty hand from matching a slot whose gun is gone.
    for (int i = 0; item && i < static_cast<int>(slots.size()); ++i)
        if (slots[i].item == item)
            return i;
    return -1;
}

void WeaponManager::RemoveSlot(int slot)
{
    std::vector<LoadoutSlot>& slots = Slots();
    // A slot of -1, as SlotOf returns for a gun not carried, removes nothing. index isn't adjusted
    // here, so callers must set or refresh it.
    if (slot >= 0 && slot < static_cast<int>(slots.size()))
        slots.erase(slots.begin() + slot);
    lastIndex = static_cast<int>(slots.size()) - 1;
}

Weapon* WeaponManager::HeldGun(bool secondHand) const
{
    const Item* tracked = secondHand ? currentAkimboWeapon.Get() : currentWeapon.Get();
    // A tracked Item decides the answer even if it has no Weapon. The search below serves guns
    // without a handle, and counts any akimbo index other than 2 as the main hand.
    if (tracked)
        return tracked->weapon();
    std::vector<Weapon*> guns;
    gameObject().GetComponentsInChildren(guns);
    for (Weapon* gun : guns)
        if (gun->isActiveAndEnabled() && (gun->AkimboIndex() == 2) == secondHand)
            return gun;
    return nullptr;
}

engine::Transform& WeaponManager::Holder(int hand)
{
    // A missing or unset holder falls back to this object's own transform, so a gun still ends up
    // under the hands.
    if (hand < static_cast<int>(weaponHolders.size()))
        if (engine::GameObject* holder = weaponHolders[hand].Get())
            return holder->transform();
    return transform();
}

void WeaponManager::ShowIcon(engine::Image* holder, const Item& item)
{
    if (const Weapon* gun = item.weapon(); holder && gun)
        holder->sprite = gun->weaponIcon;
}

void WeaponManager::SetArmsPose(bool akimbo)
{
    HandManager* hands = handManager.Get();
    if (!hands)
        return;
    if (akimbo)
        hands->SwitchToAkimbo();
    else
        hands->SwitchToNormal();
}

void WeaponManager::OnTriggerStay(engine::Collider& other)
{
    engine::GameObject& candidate = other.gameObject();
    if (candidate.CompareTag(itemTag))
        DetectItem(candidate);
    else if (candidate.CompareTag(lockItemTag))
        DetectLockedItem(candidate);
}

// Only a gun in plain sight counts: the line from the hands must meet it first.
void WeaponManager::DetectItem(engine::GameObject& candidate)
{
    engine::RaycastHit hit;
    // Trigger colliders are ignored, so the pickup zones themselves neither block the line nor
    // count as the gun being seen.
    const bool seen = engine::Physics::Linecast(transform().position(), candidate.transform().position(), hit,
                                                engine::LayerMask::DefaultRaycastLayers(),
                                                engine::QueryTriggerInteraction::Ignore);
    if (!seen || !hit.gameObject || !hit.gameObject->CompareTag(itemTag))
        return;
    // The collider may sit on a child of the gun, so the Item's own object is stored, the one
    // SwitchWeapon later asks for its tag and Item.
    Item* item = candidate.GetComponentInParent<Item>();
    if (!item)
        return;
    weaponAvailable = &item->gameObject();
    ShowPickupPrompt(*item);
}

// Filled again every physics step the gun stays in reach, so a prompt that something else hid
// comes back; the texts are the gun's own or made again only when they change.
void WeaponManager::ShowPickupPrompt(Item& item)
{
    UIManager* ui = UIManager::Instance();
    const Weapon* gun = item.weapon();
    const engine::SpriteRef* icon = gun ? &gun->weaponIcon : nullptr;
    const std::string_view cost = gun ? PromptText(promptCost_, gun->AmmoCost()) : std::string_view();
    const std::string_view name = gun ? std::string_view(gun->weaponName) : std::string_view();
    const auto show = [&](bool iconState, bool canSwitch, bool canAkimbo) {
        if (ui)
            ui->DisplayWeaponSelection(iconState, icon, cost, name, false, canSwitch, canAkimbo);
    };
    if (item.onDisplay && item.canBeTaken) {
        // A missing InRun counts as -1, which like any value other than 0 and 1 shows no prompt
        // and raises no upgrade event. In a run the prompt is shown with everything off, yet the
        // event is still raised.
        const int inRun = InRun ? InRun->RuntimeValue : -1;
        if (inRun == kInRun)
            show(false, false, false);
        else if (inRun == kInHeadquarters)
            show(true, true, item.canBeDualWield);
        else
            return;
        OnWeaponCanBeUpgrade.Raise();
    } else if (item.onDisplay) {
        show(true, false, item.canBeDualWield);
    } else {
        show(true, true, item.canBeDualWield);
    }
}

void WeaponManager::DetectLockedItem(engine::GameObject& candidate)
{
    weaponAvailable = &candidate;
    const Item* item = candidate.GetComponentInParent<Item>();
    const int levels = item ? item->levelCountToUnlock : 0;
    // lockLevels_ starts at -1, so even a first item asking for 0 levels gets its text made.
    // Staying next to one item reuses the string.
    if (lockLevels_ != levels) {
        lockLevels_ = levels;
        lockText_ = "Complete " + std::to_string(levels) + " levels";
    }
    if (UIManager* ui = UIManager::Instance())
        ui->DisplayLockItemInfo(true, lockText_);
}

std::string_view WeaponManager::PromptText(PromptNumber& number, float value)
{
    // The made flag covers a first cost of 0, which would equal the initial value and return an
    // empty text. The returned view points into number.text and holds until that text is next
    // made.
    if (!number.made || number.value != value) {
        number.text = FormatNumber(value);
        number.value = value;
        number.made = true;
    }
    return number.text;
}

void WeaponManager::OnTriggerExit(engine::Collider& other)
{
    engine::GameObject& left = other.gameObject();
    if (left.CompareTag(itemTag)) {
        const engine::GameObject* available = weaponAvailable.Get();
        // Leaving any collider tagged itemTag clears the record if it has an Item on it; if
        // another gun is still in reach, its next OnTriggerStay can set it again.
        if (available && available->GetComponent<Item>())
            ForgetAvailableWeapon();
    } else if (left.CompareTag(lockItemTag)) {
        if (UIManager* ui = UIManager::Instance())
            ui->DisplayLockItemInfo(false, {});
        // Only the record of this same locked item is cleared, so a gun detected in the meantime
        // stays available.
        if (weaponAvailable == &left)
            weaponAvailable.Reset();
    }
}

void WeaponManager::ForgetAvailableWeapon()
{
    HidePrompt();
    CloseStats();
    weaponAvailable.Reset();
    OnWeaponUndetected.Raise();
}

void WeaponManager::CloseStats()
{
    if (WeaponStatsUITracker* tracker = statsTracker.Get())
        tracker->CloseStatsTracker();
}

void WeaponManager::HidePrompt()
{
    if (UIManager* ui = UIManager::Instance())
        ui->HideWeaponSelection();
}

} // namespace slowfire
