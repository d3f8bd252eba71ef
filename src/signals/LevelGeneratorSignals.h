#pragma once
#include "platform/core/Event.h"

namespace slowfire {

// What a level's generator announces; LevelGenerator inherits these.
struct LevelGeneratorSignals {
    // The level's navigation mesh is ready: its enemies may walk.
    static inline engine::Event<> activateEnemy;
};

} // namespace slowfire
