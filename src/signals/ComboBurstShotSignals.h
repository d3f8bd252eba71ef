#pragma once
#include "platform/core/Event.h"

namespace slowfire {

// A gun's combo burst starting and ending; ComboBurstShot inherits these, and the auto-aim
// strength below it hears them.
struct ComboBurstShotSignals {
    static inline engine::Event<> OnBurstStarted;
    static inline engine::Event<> OnBurstEnd;
};

} // namespace slowfire
