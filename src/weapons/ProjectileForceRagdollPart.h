#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Rigidbody;
}

namespace slowfire {

// On a ragdoll bone of an enemy: the body that takes the bullet's push when the enemy dies.
class ProjectileForceRagdollPart : public engine::Component {
public:
    engine::Handle<engine::Rigidbody> AffectedPart;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("AffectedPart", AffectedPart);
    }
};

} // namespace slowfire
