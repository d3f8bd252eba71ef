#pragma once
#include "platform/core/Event.h"

namespace slowfire {

// The turns of a run that the game controller announces; GameManager inherits these.
struct GameManagerSignals {
    static inline engine::Event<> onGameOver;
    static inline engine::Event<> onRestartGame;
    static inline engine::Event<> onContinueGame;
    static inline engine::Event<> onGameLoaded;
    static inline engine::Event<> onLevelUnLoaded; // a completed level was unloaded
};

} // namespace slowfire
