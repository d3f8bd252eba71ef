#pragma once
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// The player hit that MissileAirStrike announces, which the HUD's incoming-damage indicator hears.
struct MissileAirStrikeSignals {
    // An air strike's missile damaged the player; the position is where it struck.
    static inline engine::Event<engine::Vector3> OnPlayerHit;
};

} // namespace slowfire
