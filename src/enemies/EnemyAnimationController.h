#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class NavMeshAgent;
}

namespace slowfire {

// Feeds the enemy's walking speed, as a fraction of maxSpeed, to its animation float "Speed".
class EnemyAnimationController : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::NavMeshAgent> agent;
    float maxSpeed = 1.0f; // metres per second shown as full speed; 0 or less shows standing

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("animator", animator);
        v.Field("agent", agent);
        v.Field("maxSpeed", maxSpeed);
    }

    void Update() override;
};

} // namespace slowfire
