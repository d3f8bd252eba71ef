#pragma once
#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// Base of the colliders. Enabled on an active object it is in the physics world, at its
// object's pose, layer and tag; a collider under an object with a Rigidbody is part of
// that body. Changes of the shape fields take effect after ApplyShapeChange.
class Collider : public Component {
public:
    bool isTrigger = false; // reports enter, stay and exit but does not push
    Vector3 center;         // local offset of the shape

    template <class Visitor>
    void ReflectCollider(Visitor& v)
    {
        v.Field("isTrigger", isTrigger);
        v.Field("center", center);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Rebuilds the physics shape after a change of its fields.
    void ApplyShapeChange();
    // The point of this collider closest to 'position' (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position);
    // The body this collider belongs to, null for static geometry.
    Rigidbody* attachedRigidbody() const { return attachedBody_; }

    virtual ColliderShape shape() const = 0;

private:
    friend class PhysicsWorld;
    ColliderProxy* proxy_ = nullptr;  // owned by the physics world while registered
    ColliderProxy* parked_ = nullptr; // kept by the physics world while out of it
    Rigidbody* attachedBody_ = nullptr;
};

} // namespace engine
