#pragma once

namespace engine {
class Transform;
struct Vector3;
}

namespace slowfire {

// How far round 'point' lies from where 'eye' looks, in degrees about the eye's up, positive
// to the right: both directions are laid on the plane across the up first, so a point above
// or below counts by its side alone. 0 for a point straight above or below.
float Bearing(const engine::Transform& eye, const engine::Vector3& point);

} // namespace slowfire
