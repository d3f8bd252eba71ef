#pragma once
#include "platform/core/Event.h"

namespace slowfire {

// What the enemies' crowd controller announces; EnemyCrowndController inherits these.
struct EnemyCrowndControllerSignals {
    // true once only a few enemies are left (lowEnemyCount or fewer), false when more come.
    static inline engine::Event<bool> OnLastEnemiesLeft;
};

} // namespace slowfire
