#pragma once
#include "platform/core/Component.h"
#include "platform/physics/LayerMask.h"

namespace engine {

class CapsuleCollider;
class Collider;
class Rigidbody;

// The walker's body: a capsule on a dynamic, upright Rigidbody (continuous collision on,
// no friction) that floats a step height above the ground. A ray from the capsule's centre
// finds the ground; while grounded, the body is moved so its feet rest exactly on it, which
// climbs anything lower than the step height and never sinks. A capsule sweep along each
// step's motion stops it at anything taller, which its round bottom would otherwise ride up.
// The object's origin is the feet. Costs one ray and one capsule sweep per physics step.
class Mover : public Component {
public:
    float stepHeightRatio = 0.25f; // share of the height below the capsule: the highest step climbed
    float colliderHeight = 2.0f;
    float colliderThickness = 1.0f; // capsule diameter
    LayerMask sensorLayerMask = LayerMask::DefaultRaycastLayers();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("stepHeightRatio", stepHeightRatio);
        v.Field("colliderHeight", colliderHeight);
        v.Field("colliderThickness", colliderThickness);
        v.Field("sensorLayerMask", sensorLayerMask.value);
    }

    void Awake() override;

    // Casts the ground sensor; call once per physics step before SetVelocity.
    void CheckForGround();
    // The velocity for this step; the ground adjustment is added while grounded.
    void SetVelocity(const Vector3& velocity);
    // While grounded the sensor reaches a step height further, to follow the ground down
    // steps and slopes instead of leaving it.
    void SetExtendSensorRange(bool extended) { extendedSensorRange_ = extended; }
    void SetColliderHeight(float height);
    void SetColliderThickness(float thickness);
    void SetStepHeightRatio(float ratio);
    // Places the feet at 'position' and stops the body.
    void Teleport(const Vector3& position);

    bool IsGrounded() const { return grounded_; }
    Vector3 GetGroundNormal() const { return groundNormal_; }
    Vector3 GetGroundPoint() const { return groundPoint_; }
    Collider* GetGroundCollider() const { return groundCollider_; }
    Vector3 GetVelocity() const;
    CapsuleCollider* capsule() const { return capsule_; }
    Rigidbody* body() const { return body_; }

private:
    void RecalculateColliderDimensions();
    float StepHeight() const;
    struct QueryFilter OwnFilter() const;
    Vector3 BlockTallObstacles(const Vector3& velocity) const;

    CapsuleCollider* capsule_ = nullptr;
    Rigidbody* body_ = nullptr;
    bool grounded_ = false;
    bool extendedSensorRange_ = true;
    float centreHeight_ = 1.0f; // from the feet to the capsule's centre
    Vector3 groundNormal_ = Vector3::up();
    Vector3 groundPoint_;
    Collider* groundCollider_ = nullptr; // valid for the step it was found in
    Vector3 groundAdjustment_;           // velocity that puts the feet on the ground this step
};

} // namespace engine
