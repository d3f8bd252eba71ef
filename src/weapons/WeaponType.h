#pragma once
#include "platform/data/EnumNames.h"

namespace slowfire {

// Kind of a player gun; selects the perk effects and the akimbo spread factor.
enum class WeaponType {
    AR = 0,
    SMG = 1,
    SG = 2,
    SR = 3,
    Pistol = 4,
};

ENGINE_ENUM_NAMES(WeaponType, AR, SMG, SG, SR, Pistol)

} // namespace slowfire
