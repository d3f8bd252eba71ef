#pragma once
#include "platform/core/WorldSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

#include <memory>
#include <span>

namespace engine {

struct BodyProxy;
class Collider;
class Rigidbody;
class World;
enum class ForceMode;

// What a query considers: the layers, whether triggers count, and one body to leave out
// (a character sweeping its own capsule).
struct QueryFilter {
    LayerMask layerMask = LayerMask::DefaultRaycastLayers();
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    const Rigidbody* ignoreBody = nullptr;
    int queryLayer = -1; // when set, layers that do not collide with it are left out too
};

// The world's physics on Bullet: colliders and bodies, stepped once per physics step after
// the components' FixedUpdate, then the contact calls. Poses are read from the transforms at
// each step and at the first query after a step or in a new frame (SyncTransforms after
// moving colliders between two queries). Queries write into caller buffers and allocate nothing; a ray costs a
// broadphase walk plus an exact test per candidate, a sweep a convex cast per candidate.
// Query distances are capped at kMaxQueryDistance.
class PhysicsWorld final : public WorldSystem {
public:
    static constexpr float kMaxQueryDistance = 10000.0f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The world's physics, added on first use.
    static PhysicsWorld& Ensure(World& world);

    void FixedStep(float fixedDeltaTime) override;
    // Reads every moved collider's pose now.
    void SyncTransforms();

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers = true; // what QueryTriggerInteraction::UseGlobal means

    // The layer collision switch: contacts between the two layers stop (and start again),
    // and queries with that QueryFilter::queryLayer skip them.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 const QueryFilter& filter = {});
    // Every hit along the ray, nearest first (ties by collider age); returns how many were
    // written. A full buffer keeps the nearest.
    int RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits, float maxDistance,
                   const QueryFilter& filter = {});
    // Colliders that overlap the sphere at the start are not hit.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                    const QueryFilter& filter = {});
    bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                     RaycastHit& hit, float maxDistance, const QueryFilter& filter = {});
    // Every collider the box meets along its way, nearest first; colliders it overlaps at
    // the start come first with distance 0, point at the box centre and normal -direction.
    int BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                   std::span<RaycastHit> hits, const Quaternion& orientation, float maxDistance,
                   const QueryFilter& filter = {});
    // Colliders touching the sphere, oldest collider first; returns how many were written.
    int OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results,
                      const QueryFilter& filter = {});
    int OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius, std::span<Collider*> results,
                       const QueryFilter& filter = {});
    // The point of 'collider' closest to 'position'; the position itself when inside, and
    // when the collider is not in the world (logged).
    Vector3 ClosestPoint(const Collider& collider, const Vector3& position);
    // How far and in which direction to move A (at the given pose) to separate it from B.
    // False when they do not overlap or either is not in the world.
    bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA, const Collider& b,
                            const Vector3& positionB, const Quaternion& rotationB, Vector3& direction, float& distance);

    // The pair is touching (as of the last step).
    bool IsTouching(const Collider& a, const Collider& b) const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    // A collider's shape is built once, at its creation (Prepare), and kept while it is
    // disabled: entering and leaving the world again allocates nothing. Release frees it.
    void Prepare(Collider& collider);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Release(Collider& collider);
    void Rebuild(Collider& collider);
    // A body is made at its creation (Prepare) and kept at rest while it is disabled;
    // Release frees it.
    void Prepare(Rigidbody& body);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Release(Rigidbody& body);

    Vector3 BodyVelocity(const Rigidbody& body, bool angular) const;
    void SetBodyVelocity(Rigidbody& body, const Vector3& velocity, bool angular);
    bool PushableNow(BodyProxy* body);
    void AddBodyForce(Rigidbody& body, const Vector3& force, ForceMode mode, bool torque);
    void AddBodyForceAtPosition(Rigidbody& body, const Vector3& force, const Vector3& position, ForceMode mode);
    void MoveBody(Rigidbody& body, const Vector3* position, const Quaternion* rotation);
    void BodyPose(const Rigidbody& body, bool interpolated, Vector3& position, Quaternion& rotation) const;
    float DistanceToBody(const Rigidbody& body, const Vector3& point);
    void SetBodySleeping(Rigidbody& body, bool sleeping);
    bool IsBodySleeping(const Rigidbody& body) const;

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
