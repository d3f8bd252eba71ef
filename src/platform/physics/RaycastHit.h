#pragma once
#include "platform/math/Vector3.h"

#include <string_view>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One hit of a query. The pointers are valid for the frame of the query; keep a Handle
// to anything needed later.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;     // surface normal at the point; -direction for a sweep that starts overlapping
    float distance = 0; // along the query from its origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to, if any
    GameObject* gameObject = nullptr;
    int layer = 0;
    std::string_view tag;
};

} // namespace engine
