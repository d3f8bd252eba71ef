#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"

namespace slowfire {

class Weapon;

// The player's hands: the scene object that carries every held gun. So far its instance, the
// events guns answer and the removal of worn-out guns; loadout, switching and akimbo pairing
// come with the inventory.
class WeaponManager : public SingleInstance<WeaponManager> {
public:
    int index = 0;                  // loadout position of the held gun
    bool dropDefaultPistol = false; // the dropped gun was in slot 0

    bool InAkimboMode() const { return inAkimboMode; }
    void SetInAkimboMode(bool akimbo) { inAkimboMode = akimbo; }

    // A worn-out gun goes: the main one (after putting the second one away), or the second one.
    void DropCurrentWeaponToDestroy();
    void DestroyAkimboWeapon();

    static inline engine::Event<> OnWeaponSwap;     // the held gun changed
    static inline engine::Event<> OnAkimbo;         // a second gun was taken up
    static inline engine::Event<> OnAkimboDisable;  // the second gun was put away

private:
    // The enabled gun under the holder with this role: 2 for the second hand, else the main.
    Weapon* HeldGun(bool secondHand) const;

    bool inAkimboMode = false; // two guns are held
};

} // namespace slowfire
