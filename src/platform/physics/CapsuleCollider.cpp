/*
 * Copies the capsule's fields into a shape, without raising height to twice the radius.
 */
#include "platform/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

} // namespace engine
