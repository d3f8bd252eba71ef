#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of its object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectCollider(v);
        v.Field("radius", radius);
    }

    ColliderShape shape() const override;
};

} // namespace engine
