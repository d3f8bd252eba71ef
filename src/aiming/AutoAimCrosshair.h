#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace slowfire {

// The on-screen auto-aim. So far only its instance and the events the guns answer; target
// placement and the sight test come with the aiming work.
class AutoAimCrosshair : public SingleInstance<AutoAimCrosshair> {
public:
    using TargetList = std::vector<engine::Handle<engine::GameObject>>;

    static inline engine::Event<const TargetList&> TargetAquired; // the targets changed
    static inline engine::Event<bool> TargetInSight;              // result of the sight test
};

} // namespace slowfire
