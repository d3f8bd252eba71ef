#pragma once
#include "platform/data/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

namespace engine {

struct BodyProxy;

enum class ForceMode {
    Force,          // mass * distance / s^2, applied over the step
    Acceleration,   // distance / s^2, ignores mass
    Impulse,        // mass * distance / s, at once
    VelocityChange, // distance / s, at once, ignores mass
};

// Axes a body may not move along or turn about.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class CollisionDetectionMode { Discrete, Continuous };
ENGINE_ENUM_NAMES(CollisionDetectionMode, Discrete, Continuous)

// A simulated body made of the solid colliders on its object and on the children without a
// body of their own that share its object's layer (triggers and parts on other layers follow
// it, report contacts and answer queries, but do not push). Dynamic bodies write their pose to the transform after each
// physics step; kinematic ones follow their transform or MovePosition. Field changes take effect at the next physics
// step.
class Rigidbody : public Component {
public:
    float mass = 1.0f; // kg, above 0
    float drag = 0.0f; // linear damping per second
    float angularDrag = 0.05f;
    float friction = 0.5f; // of the body's surfaces; multiplied with the other side's 0.5
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;  // false: touches nothing and raises no contacts (queries still see it)
    int constraints = kFreezeNone; // RigidbodyConstraints bits
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("mass", mass);
        v.Field("drag", drag);
        v.Field("angularDrag", angularDrag);
        v.Field("friction", friction);
        v.Field("useGravity", useGravity);
        v.Field("isKinematic", isKinematic);
        v.Field("detectCollisions", detectCollisions);
        v.Field("constraints", constraints);
        v.Field("collisionDetectionMode", collisionDetectionMode);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const; // radians per second
    void SetAngularVelocity(const Vector3& velocity);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from 'position' that falls off linearly to zero at 'radius' (measured to
    // the closest point of the body); 'upwardsModifier' moves the centre of the blast down.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Kinematic bodies: the pose to reach by the end of the next physics step (pushes
    // dynamic bodies on the way). Others are placed there at once.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // The body's pose between the last two physics steps, for drawing this frame.
    Vector3 InterpolatedPosition() const;
    Quaternion InterpolatedRotation() const;
    Vector3 position() const;
    Quaternion rotation() const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

private:
    friend class PhysicsWorld;
    BodyProxy* proxy_ = nullptr;    // owned by the physics world while registered
    BodyProxy* prepared_ = nullptr; // kept by the physics world while out of it
    Vector3 pendingVelocity_;    // kept until the body is in the world
    Vector3 pendingAngularVelocity_;
};

} // namespace engine
