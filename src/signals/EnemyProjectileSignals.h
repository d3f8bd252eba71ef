#pragma once
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// The player hit that EnemyProjectile announces, which the HUD's incoming-damage indicator hears.
struct EnemyProjectileSignals {
    // An enemy bullet damaged the player; the position is where it was fired from.
    static inline engine::Event<engine::Vector3> OnPlayerHit;
};

} // namespace slowfire
