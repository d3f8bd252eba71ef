#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A capsule along one local axis; a height below twice the radius is a sphere.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f; // end to end, caps included
    int direction = 1;   // 0 x, 1 y, 2 z

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectCollider(v);
        v.Field("radius", radius);
        v.Field("height", height);
        v.Field("direction", direction);
    }

    ColliderShape shape() const override;
};

} // namespace engine
