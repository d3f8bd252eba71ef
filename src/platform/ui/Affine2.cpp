/*
 * Builds, combines and inverts 2D transforms held as two axis vectors and an origin.
 */
#include "platform/ui/Affine2.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace engine {

Affine2 Affine2::Pose(Vector2 translation, float degrees, Vector2 scale)
{
    const float radians = degrees * Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Scale acts before rotation: 90 degrees with scale (2, 3) gives axes of about (0, 2) and (-3,
    // 0).
    return {Vector2{c, s} * scale.x, Vector2{-s, c} * scale.y, translation};
}

Affine2 Affine2::operator*(const Affine2& inner) const
{
    // The inner transform applies first.
    return {ApplyToDirection(inner.xAxis), ApplyToDirection(inner.yAxis), Apply(inner.origin)};
}

bool Affine2::Inverse(Affine2& out) const
{
    const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    // A scale near zero cannot be undone; out stays untouched.
    if (std::fabs(determinant) < 1e-12f)
        return false;
    const float inv = 1.0f / determinant;
    const Vector2 ix{yAxis.y * inv, -xAxis.y * inv};
    const Vector2 iy{-yAxis.x * inv, xAxis.x * inv};
    out.xAxis = ix;
    out.yAxis = iy;
    out.origin = -(ix * origin.x + iy * origin.y);
    return true;
}

} // namespace engine
