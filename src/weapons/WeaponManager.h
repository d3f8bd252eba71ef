#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"

namespace slowfire {

// The player's hands: the scene object that carries every held gun. So far only its instance
// and the events guns answer; loadout, switching and akimbo pairing come with the inventory.
class WeaponManager : public SingleInstance<WeaponManager> {
public:
    static inline engine::Event<> OnWeaponSwap;     // the held gun changed
    static inline engine::Event<> OnAkimbo;         // a second gun was taken up
    static inline engine::Event<> OnAkimboDisable;  // the second gun was put away
};

} // namespace slowfire
