#include "weapons/WeaponManager.h"

#include "platform/core/World.h"
#include "weapons/Weapon.h"

#include <vector>

namespace slowfire {

void WeaponManager::DropCurrentWeaponToDestroy()
{
    if (inAkimboMode)
        DestroyAkimboWeapon();
    if (index == 0)
        dropDefaultPistol = true;
    if (Weapon* gun = HeldGun(false))
        world().Destroy(&gun->gameObject());
}

void WeaponManager::DestroyAkimboWeapon()
{
    Weapon* second = HeldGun(true);
    inAkimboMode = false;
    if (Weapon* main = HeldGun(false))
        main->akimboIndex = 0;
    if (second)
        world().Destroy(&second->gameObject());
    OnAkimboDisable.Raise();
}

Weapon* WeaponManager::HeldGun(bool secondHand) const
{
    std::vector<Weapon*> guns;
    gameObject().GetComponentsInChildren(guns);
    for (Weapon* gun : guns)
        if (gun->isActiveAndEnabled() && (gun->akimboIndex == 2) == secondHand)
            return gun;
    return nullptr;
}

} // namespace slowfire
