#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {
class GameObject;
}

namespace slowfire {

// The field that stops enemy bullets in slow motion. So far only the event bullets answer.
class BulletStopAbility : public engine::Component {
public:
    // A bullet was caught; every bullet answers and stops if it is 'target'.
    static inline engine::Event<engine::GameObject*> OnBulletHit;
};

} // namespace slowfire
