/*
 * Forwards free-function calls to the PhysicsWorld that belongs to the current World. The world is
 * looked up again on each call and nothing is kept here, so a switch of world takes effect with
 * the next call. Queries pack their layer mask and trigger choice into one QueryFilter and return
 * the world's answer unchanged. Linecasts and the overloads without a hit are built on the full
 * Raycast; the rest go straight through.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine::Physics {

namespace {

// Uses Ensure, so even a plain getter such as gravity() may be the call that adds the
// PhysicsWorld.
PhysicsWorld& Current() { return PhysicsWorld::Ensure(World::Current()); }

// UseGlobal is passed on as it is; it is not resolved against queriesHitTriggers here.
QueryFilter Filter(LayerMask layerMask, QueryTriggerInteraction triggers) { return {layerMask, triggers}; }

} // namespace

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers)
{
    return Current().Raycast(origin, direction, hit, maxDistance, Filter(layerMask, triggers));
}

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers)
{
    // Scratch result: the full overload needs somewhere to write, and the caller asked only for
    // yes or no.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits, float maxDistance,
               LayerMask layerMask, QueryTriggerInteraction triggers)
{
    return Current().RaycastAll(origin, direction, hits, maxDistance, Filter(layerMask, triggers));
}

bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask layerMask,
              QueryTriggerInteraction triggers)
{
    // The difference serves as the direction without being normalized, and its length becomes the
    // range. From (1,0,0) to (1,0,5) the ray gets direction (0,0,5) and distance 5, so Raycast
    // must take only the heading from the direction. Equal points give a zero direction and a
    // distance of 0, which are passed on unchecked.
    const Vector3 line = end - start;
    return Raycast(start, line, hit, line.magnitude(), layerMask, triggers);
}

bool Linecast(const Vector3& start, const Vector3& end, LayerMask layerMask, QueryTriggerInteraction triggers)
{
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                LayerMask layerMask, QueryTriggerInteraction triggers)
{
    return Current().SphereCast(origin, radius, direction, hit, maxDistance, Filter(layerMask, triggers));
}

bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction, RaycastHit& hit,
                 float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers)
{
    return Current().CapsuleCast(point1, point2, radius, direction, hit, maxDistance, Filter(layerMask, triggers));
}

int BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, std::span<RaycastHit> hits,
               const Quaternion& orientation, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers)
{
    return Current().BoxCastAll(center, halfExtents, direction, hits, orientation, maxDistance,
                                Filter(layerMask, triggers));
}

int OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results, LayerMask layerMask,
                  QueryTriggerInteraction triggers)
{
    return Current().OverlapSphere(position, radius, results, Filter(layerMask, triggers));
}

int OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius, std::span<Collider*> results,
                   LayerMask layerMask, QueryTriggerInteraction triggers)
{
    return Current().OverlapCapsule(point1, point2, radius, results, Filter(layerMask, triggers));
}

// The arguments change places: the point comes first here, the collider first in PhysicsWorld.
Vector3 ClosestPoint(const Vector3& point, const Collider& collider) { return Current().ClosestPoint(collider, point); }

bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA, const Collider& b,
                        const Vector3& positionB, const Quaternion& rotationB, Vector3& direction, float& distance)
{
    return Current().ComputePenetration(a, positionA, rotationA, b, positionB, rotationB, direction, distance);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    Current().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool GetIgnoreLayerCollision(int layerA, int layerB) { return Current().GetIgnoreLayerCollision(layerA, layerB); }
Vector3 gravity() { return Current().gravity(); }
void SetGravity(const Vector3& gravity) { Current().SetGravity(gravity); }
// Written to the current PhysicsWorld, so the choice belongs to that world and is not carried to
// another one from here.
void SetQueriesHitTriggers(bool hit) { Current().queriesHitTriggers = hit; }
void SyncTransforms() { Current().SyncTransforms(); }

} // namespace engine::Physics
