#pragma once
#include "platform/core/Event.h"

namespace slowfire {

// The full-screen colour flashes as the subsystems below time ask for them; the screen
// colour effect answers (profile index, real seconds).
struct ScreenColorEffectSignals {
    static inline engine::Event<int, float> OnScreenEffectRequest;
};

} // namespace slowfire
