#pragma once
#include "platform/core/Event.h"

namespace slowfire {

// What the player's hands announce to the other subsystems; WeaponManager inherits these.
struct WeaponManagerSignals {
    static inline engine::Event<> OnWeaponSwap;         // the held gun changed
    static inline engine::Event<> OnLoadoutEquiped;     // the loadout was rebuilt
    static inline engine::Event<> OnPickupWeapon;       // a gun was taken up
    static inline engine::Event<> OnWeaponCanBeUpgrade; // at a displayed gun that can be taken, in a run
    static inline engine::Event<> OnWeaponUndetected;   // left a gun, or took it
    static inline engine::Event<> OnAkimbo;             // a second gun was taken up
    static inline engine::Event<> OnAkimboDisable;      // the second gun was put away
};

} // namespace slowfire
