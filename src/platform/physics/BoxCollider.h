/*
 * Holds a box collider's extents and shows them, after the shared collider fields, to a reflection
 * visitor.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one(); // full extents, local units

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectCollider(v);
        v.Field("size", size);
    }

    ColliderShape shape() const override;
};

} // namespace engine
