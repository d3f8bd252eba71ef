#pragma once
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// The player hit that BossMeleeAttacks announces, which the HUD's incoming-damage indicator hears.
struct BossMeleeAttacksSignals {
    // A boss's blow damaged the player; the position is where it was struck from.
    static inline engine::Event<engine::Vector3> OnPlayerHit;
};

} // namespace slowfire
