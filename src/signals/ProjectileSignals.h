#pragma once
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace slowfire {

// What the player's bullets report of their hits; Projectile inherits these, and the
// hit-location combo and the miss markers below it hear them.
struct ProjectileSignals {
    // hitIndex 0 head, 1 body (with the struck HealthObject's object), -1 no health (none).
    static inline engine::Event<int, engine::GameObject*> OnHitInfo;
    // true with the hit point on a HealthObject or a surface; false with the bullet's
    // position when it ends its life without a hit.
    static inline engine::Event<bool, engine::Vector3> OnHitPos;
};

} // namespace slowfire
