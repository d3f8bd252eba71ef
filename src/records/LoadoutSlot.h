#pragma once
#include "platform/core/Handle.h"

namespace slowfire {

class Item;

// One carried gun: its id and the live copy the weapon manager holds in this slot. Each slot
// tracks its own copy, so the same gun id twice never loses track of one of them.
struct LoadoutSlot {
    int weaponID = 0;
    engine::Handle<Item> item;
};

} // namespace slowfire
