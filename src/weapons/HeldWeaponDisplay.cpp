/*
 * Writes the names of the held guns into two HUD texts. The weapon events subscribed to lead to
 * the same full rewrite from the WeaponManager instance, so the result does not depend on which
 * event came or in what order.
 */
#include "weapons/HeldWeaponDisplay.h"

#include "platform/ui/Text.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace slowfire {

namespace {

void ShowName(const engine::Handle<engine::Text>& text, const engine::Handle<Item>& item)
{
    engine::Text* shown = text.Get();
    if (!shown)
        return;
    const Item* held = item.Get();
    const Weapon* gun = held ? held->weapon() : nullptr;
    // An empty hand, or an item without a gun, clears the text.
    shown->text = gun ? gun->weaponName : std::string();
}

} // namespace

void HeldWeaponDisplay::OnEnable()
{
    subs_.Add(WeaponManager::OnWeaponSwap, this, &HeldWeaponDisplay::ShowHeld);
    subs_.Add(WeaponManager::OnPickupWeapon, this, &HeldWeaponDisplay::ShowHeld);
    subs_.Add(WeaponManager::OnLoadoutEquiped, this, &HeldWeaponDisplay::ShowHeld);
    subs_.Add(WeaponManager::OnAkimbo, this, &HeldWeaponDisplay::ShowHeld);
    subs_.Add(WeaponManager::OnAkimboDisable, this, &HeldWeaponDisplay::ShowHeld);
    // Changes made before this enable were not heard, so the texts are filled once here.
    ShowHeld();
}

void HeldWeaponDisplay::ShowHeld()
{
    const WeaponManager* hands = WeaponManager::Instance();
    ShowName(mainWeaponText, hands ? hands->currentWeapon : engine::Handle<Item>{});
    ShowName(secondWeaponText, hands ? hands->currentAkimboWeapon : engine::Handle<Item>{});
}

} // namespace slowfire
