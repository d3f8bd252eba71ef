/*
 * Flattens the look direction and the direction to the point onto the plane across the eye's up,
 * then takes the signed angle between them.
 */
#include "aiming/Bearing.h"

#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace slowfire {

float Bearing(const engine::Transform& eye, const engine::Vector3& point)
{
    const engine::Vector3 up = eye.up();
    const engine::Vector3 forward = engine::Vector3::ProjectOnPlane(eye.forward(), up);
    // Seen from the origin looking along +z, a point at (1, 5, 1) flattens to (1, 0, 1) and gives
    // 45.
    const engine::Vector3 towards = engine::Vector3::ProjectOnPlane(point - eye.position(), up);
    return engine::Vector3::SignedAngle(forward, towards, up);
}

} // namespace slowfire
