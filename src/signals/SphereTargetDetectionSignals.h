#pragma once
#include "platform/core/Event.h"
#include "signals/TargetList.h"

namespace slowfire {

// What target detection announces; SphereTargetDetection inherits these.
struct SphereTargetDetectionSignals {
    // The targets changed or were confirmed; null when nothing is found. The flag says
    // whether the first target is an enemy (rather than a destructible or training target).
    static inline engine::Event<const TargetList*, bool> AcquireTarget;
    static inline engine::Event<> OnDisengage; // the player dropped the lock
};

} // namespace slowfire
