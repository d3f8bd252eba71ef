#pragma once
#include "platform/math/Quaternion.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

#include <span>

namespace engine {

class Collider;

// Game code's door to the current world's physics (PhysicsWorld, added on first use).
// Every query writes into the caller's buffer and allocates nothing; see PhysicsWorld for
// what each costs and for the cases at the edges.
namespace Physics {

constexpr float kInfinity = 1e30f; // capped to PhysicsWorld::kMaxQueryDistance

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
             LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
               float maxDistance = kInfinity, LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// A ray from 'start' to 'end'; true when something lies between.
bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
              LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Linecast(const Vector3& start, const Vector3& end, LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance = kInfinity, LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, std::span<RaycastHit> hits,
               const Quaternion& orientation = Quaternion::identity(), float maxDistance = kInfinity,
               LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results,
                  LayerMask layerMask = LayerMask::Everything(),
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius, std::span<Collider*> results,
                   LayerMask layerMask = LayerMask::Everything(),
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// The point of 'collider' (at its current pose) closest to 'point'.
Vector3 ClosestPoint(const Vector3& point, const Collider& collider);
bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA, const Collider& b,
                        const Vector3& positionB, const Quaternion& rotationB, Vector3& direction, float& distance);

void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
Vector3 gravity();
void SetGravity(const Vector3& gravity);
// Whether queries count triggers when they do not say (QueryTriggerInteraction::UseGlobal).
void SetQueriesHitTriggers(bool hit);
// Reads colliders moved since the last step or the frame's first query.
void SyncTransforms();

} // namespace Physics
} // namespace engine
