#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldReset.h"
#include "signals/TargetList.h"

namespace slowfire {

// What the auto-aim crosshair announces; AutoAimCrosshair inherits these.
struct AutoAimCrosshairSignals {
    static inline engine::Event<const TargetList&> TargetAquired; // the targets changed or were re-announced
    static inline engine::Event<bool> TargetInSight;              // result of the sight test
    static inline engine::Event<int> crosshairAimPos;             // kNoTarget, kHeadTargeted or kBodyTargeted

    // The world's auto-aim, from the moment it takes its role; empty once it is gone.
    static inline engine::WorldStatic<engine::Handle<engine::Component>> current{engine::Handle<engine::Component>{}};
};

} // namespace slowfire
