#pragma once
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// The player hit that ExplosiveProjectile announces, which the HUD's incoming-damage indicator hears.
struct ExplosiveProjectileSignals {
    // An explosive bullet's blast damaged the player; the position is where it went off.
    static inline engine::Event<engine::Vector3> OnPlayerHit;
};

} // namespace slowfire
