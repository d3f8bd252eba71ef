#pragma once
#include "platform/math/Vector2.h"

namespace engine {

// A 2D affine map (rotation, scale, translation): the pose of a widget rectangle.
struct Affine2 {
    // Columns: x axis, y axis, origin.
    Vector2 xAxis{1.0f, 0.0f};
    Vector2 yAxis{0.0f, 1.0f};
    Vector2 origin;

    // Translate(t) * Rotate(degrees) * Scale(s).
    static Affine2 Pose(Vector2 translation, float degrees, Vector2 scale);

    Vector2 Apply(Vector2 p) const { return xAxis * p.x + yAxis * p.y + origin; }
    Vector2 ApplyToDirection(Vector2 d) const { return xAxis * d.x + yAxis * d.y; }
    Affine2 operator*(const Affine2& inner) const;
    // False (and 'out' untouched) when the map is degenerate, as with a zero scale.
    bool Inverse(Affine2& out) const;
};

} // namespace engine
