#pragma once
#include "platform/math/Vector3.h"

#include <array>
#include <span>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;       // points from the other collider towards this one
    float separation = 0; // negative when penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a component learns about a solid contact: the other side and the touching points.
// Valid during the call only.
struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other collider's body, if any
    GameObject* gameObject = nullptr;
    Vector3 relativeVelocity; // of the other body against this one
    std::array<ContactPoint, kMaxContacts> contacts{};
    int contactCount = 0;

    std::span<const ContactPoint> GetContacts() const { return {contacts.data(), static_cast<size_t>(contactCount)}; }
};

} // namespace engine
