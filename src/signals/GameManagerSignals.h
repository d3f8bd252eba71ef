#pragma once
#include "platform/core/Event.h"
#include "platform/core/LatchedEvent.h"

namespace slowfire {

// The turns of a run that the game controller announces; GameManager inherits these.
struct GameManagerSignals {
    // Raised by CallGameOver just before onGameOver: whoever reads the run's counters at game
    // over (the best score) listens here, so nothing on onGameOver has cleared them yet.
    static inline engine::Event<> onGameOverScore;
    static inline engine::Event<> onGameOver;
    static inline engine::Event<> onRestartGame;
    static inline engine::Event<> onContinueGame;
    static inline engine::Event<> onGameLoaded;
    static inline engine::Event<> onLevelLoaded;   // a combat level is ready to play
    static inline engine::Event<> onLevelUnLoaded; // a completed level was unloaded
    static inline engine::Event<> onTutorialLoaded;
    static inline engine::Event<> onSaveLoaded;
    // Once after the application started, when the first level is ready (tutorial done?);
    // latched, so a UI that subscribes later still sets itself up.
    static inline engine::LatchedEvent<bool> initializeUI;
    // A combat or tutorial level has loaded: its parts take their variants. Cleared when the
    // next level is asked for.
    static inline engine::Event<> generateElements;
};

} // namespace slowfire
