#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace slowfire {

// Finds the auto-aim targets around the player. So far only the event the look and the
// lock-on state listen to; the detection itself comes with the aiming work.
class SphereTargetDetection : public engine::Component {
public:
    using TargetList = std::vector<engine::Handle<engine::GameObject>>;

    // The targets changed or were confirmed; null when nothing is found. The flag says
    // whether they are enemies.
    static inline engine::Event<const TargetList*, bool> AcquireTarget;
};

} // namespace slowfire
