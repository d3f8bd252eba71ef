#pragma once
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// The player hit that AreaOfEffect announces, which the HUD's incoming-damage indicator hears.
struct AreaOfEffectSignals {
    // An area of damage reached the player; the position is where it began.
    static inline engine::Event<engine::Vector3> OnPlayerHit;
};

} // namespace slowfire
