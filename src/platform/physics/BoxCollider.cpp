/*
 * Copies the box's fields into a shape; radius and height keep defaults.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

} // namespace engine
