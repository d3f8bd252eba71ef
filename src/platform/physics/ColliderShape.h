#pragma once
#include "platform/math/Vector3.h"

#include <span>

namespace engine {

// The plain description of a collider's geometry, in the object's local space (before scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::one();     // box: full extents
    float radius = 0.5f;               // sphere, capsule
    float height = 2.0f;               // capsule: end to end, caps included
    int direction = 1;                 // capsule axis: 0 x, 1 y, 2 z
    std::span<const Vector3> vertices; // mesh
    std::span<const int> triangles;    // mesh: three indices a triangle
};

} // namespace engine
