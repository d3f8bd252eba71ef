#pragma once
// PhysicsWorld's insides, shared by its source files and private to this folder: the one
// header that sees Bullet, so the public headers stay free of it.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// What the physics world keeps for each collider and body.
struct BodyProxy;

// userIndex of a Bullet collision object: which proxy its user pointer is.
enum ProxyKind : int { kColliderObject = 1, kBodyObject = 2 };

// Proxies kept out of the world until their component enters it, each pointed to by its
// component; taken back without a search.
template <class Proxy>
struct Parking {
    std::vector<std::unique_ptr<Proxy>> proxies;

    void Park(std::unique_ptr<Proxy> proxy, Proxy*& holder)
    {
        proxy->parkedSlot = proxies.size();
        holder = proxy.get();
        proxies.push_back(std::move(proxy));
    }
    std::unique_ptr<Proxy> Take(Proxy*& holder)
    {
        Proxy* proxy = holder;
        if (!proxy)
            return nullptr;
        holder = nullptr;
        std::unique_ptr<Proxy> owned = std::move(proxies[proxy->parkedSlot]);
        if (proxy->parkedSlot + 1 < proxies.size()) {
            proxies[proxy->parkedSlot] = std::move(proxies.back());
            proxies[proxy->parkedSlot]->parkedSlot = proxy->parkedSlot;
        }
        proxies.pop_back();
        return owned;
    }
};

struct ColliderProxy {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btVector3> meshVertices; // scaled copies, referenced by meshArray
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    btTransform offset = btTransform::getIdentity(); // the shape within its object: centre, capsule axis
    Vector3 scale = Vector3::one();
    std::unique_ptr<btCollisionObject> object; // its own, when not a child of a body's compound
    std::unique_ptr<btCollisionObject> spareObject; // out of the world, for its next attach
    bool shapeStale = false; // the shape fields changed while it was parked
    BodyProxy* body = nullptr;                 // the body it belongs to, if any
    int childIndex = -1;                       // in the body's compound
    uint32_t version = 0;
    int layer = 0; // when attached: a change may move it in or out of its body's shape
    size_t slot = 0; // in PhysicsWorld::Impl::colliders, for removal without a search
    size_t parkedSlot = 0;
};

// A body of one solid collider uses that collider's shape directly (Bullet's convex paths:
// pooled contact algorithms, its own continuous collision); with more, their compound.
struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    btTransform shapeOffset = btTransform::getIdentity(); // the body's shape within its object
    std::vector<ColliderProxy*> children;
    bool inWorld = false;
    bool appliedKinematic = false;
    float appliedMass = -1.0f;
    uint32_t version = 0;
    bool hasTargetPosition = false;
    bool hasTargetRotation = false;
    Vector3 targetPosition;
    Quaternion targetRotation;
    Vector3 previousPosition, currentPosition;
    Quaternion previousRotation, currentRotation;
    btVector3 stepStart; // centre of the shape before the step, for continuous collision
    size_t parkedSlot = 0;

    bool UsesCompound() const { return body->getCollisionShape() == compound.get(); }
    btTransform ObjectPose() const { return body->getWorldTransform() * shapeOffset.inverse(); }
    void PlaceObject(const btTransform& objectPose, bool teleport)
    {
        body->setWorldTransform(objectPose * shapeOffset);
        if (teleport)
            body->setInterpolationWorldTransform(objectPose * shapeOffset);
    }
    btTransform ChildPose(const ColliderProxy& child) const
    {
        return UsesCompound() ? body->getWorldTransform() * compound->getChildTransform(child.childIndex)
                              : body->getWorldTransform();
    }
};

// Between our math types and Bullet's.
inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(const Vector3& position, const Quaternion& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

inline bool IdLess(const Collider* a, const Collider* b)
{
    const ObjectId x = a->id();
    const ObjectId y = b->id();
    return x.serial != y.serial ? x.serial < y.serial : x.slot < y.slot;
}

inline float MaxAxis(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

inline bool Valid(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline bool HitLess(const RaycastHit& a, const RaycastHit& b)
{
    if (a.distance != b.distance)
        return a.distance < b.distance;
    return IdLess(a.collider, b.collider);
}

// Inserts 'item' among the first 'count' sorted entries; when the buffer is full it keeps the
// entries that sort first.
template <class T, class Less>
void InsertSorted(std::span<T> items, int& count, const T& item, Less less)
{
    const int capacity = static_cast<int>(items.size());
    if (capacity == 0 || (count == capacity && !less(item, items[count - 1])))
        return;
    int at = count < capacity ? count++ : count - 1;
    while (at > 0 && less(item, items[at - 1])) {
        items[at] = items[at - 1];
        --at;
    }
    items[at] = item;
}

// Keeps a buffer sorted, the nearest hits when full; one hit per collider.
struct HitList {
    std::span<RaycastHit> hits;
    int count = 0;

    void Add(const RaycastHit& hit)
    {
        for (int i = 0; i < count; ++i)
            if (hits[i].collider == hit.collider) {
                if (!HitLess(hit, hits[i]))
                    return;
                RemoveAt(i);
                break;
            }
        InsertSorted(hits, count, hit, HitLess);
    }
    void RemoveAt(int index)
    {
        for (int i = index; i + 1 < count; ++i)
            hits[i] = hits[i + 1];
        --count;
    }
};

// Keeps colliders sorted by age.
struct ColliderList {
    std::span<Collider*> results;
    int count = 0;

    void Add(Collider* collider) { InsertSorted(results, count, collider, IdLess); }
};

// Bullet's lists past 1 KB (the blocks the engine's allocator keeps) grow to each new peak of
// a fight: its contact manifolds, its objects and moving bodies. These sizes cover a level
// with its broken props. (Its table of touching pairs keeps its hashing private: it still
// grows at a new peak.)
class ReservedDispatcher final : public btCollisionDispatcher {
public:
    explicit ReservedDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration)
    {
        m_manifoldsPtr.reserve(2048);
    }
};

class ReservedDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    ReservedDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                          btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration)
    {
        m_collisionObjects.reserve(8192);
        m_nonStaticRigidBodies.reserve(1024);
    }
};

// Bullet's solver grows its pools one contact at a time as a fight gets busier; these sizes
// cover a few hundred bodies in contact, so a step does not allocate.
class ReservedSolver final : public btSequentialImpulseConstraintSolver {
public:
    ReservedSolver()
    {
        m_tmpSolverBodyPool.reserve(1024);
        m_tmpSolverContactConstraintPool.reserve(2048);
        m_tmpSolverContactFrictionConstraintPool.reserve(4096);
        m_orderTmpConstraintPool.reserve(2048);
        m_orderFrictionConstraintPool.reserve(4096);
    }
};

struct PhysicsWorld::Impl {
    struct PairFilter final : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
        {
            return impl->ShouldPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    *static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    Impl(PhysicsWorld& o, World& w);

    PhysicsWorld& owner;
    World& world;
    btDefaultCollisionConfiguration configuration;
    ReservedDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    ReservedSolver solver;
    ReservedDynamicsWorld dynamics;
    PairFilter filter;
    std::array<uint32_t, 32> layerCollisions{};
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    // Out of the world and ready: colliders prepared or disabled, with their shapes built,
    // and bodies prepared before their first enable. Entering the world takes no allocation.
    Parking<ColliderProxy> parkedColliders;
    Parking<BodyProxy> preparedBodies;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    ContactTracker contacts;
    int syncedFrame = -1;
    // Reused shapes for the queries; their sizes are set per query.
    btSphereShape querySphere{1.0f};
    std::vector<Collider*> removals; // reused by RemoveDestroyed
    std::vector<Collider*> reattached; // reused by ReattachColliders
    std::vector<ColliderProxy*> orphans; // reused by Unregister(Rigidbody): a body's parts

    // -- lookup --
    static ColliderProxy* ColliderOf(const btCollisionObject& object, int childIndex)
    {
        if (object.getUserIndex() == kColliderObject)
            return static_cast<ColliderProxy*>(object.getUserPointer());
        auto* body = static_cast<BodyProxy*>(object.getUserPointer());
        if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size()))
            return body->children.empty() ? nullptr : body->children.front();
        return body->children[childIndex];
    }
    static BodyProxy* BodyOf(const btCollisionObject& object)
    {
        if (object.getUserIndex() == kBodyObject)
            return static_cast<BodyProxy*>(object.getUserPointer());
        return static_cast<ColliderProxy*>(object.getUserPointer())->body;
    }
    static int LayerOf(const btCollisionObject& object)
    {
        if (object.getUserIndex() == kBodyObject)
            return static_cast<BodyProxy*>(object.getUserPointer())->rigidbody->gameObject().layer();
        return static_cast<ColliderProxy*>(object.getUserPointer())->collider->gameObject().layer();
    }
    bool LayersCollide(int a, int b) const { return (layerCollisions[a] >> b) & 1u; }

    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const
    {
        const BodyProxy* bodyA = BodyOf(a);
        const BodyProxy* bodyB = BodyOf(b);
        if ((!bodyA && !bodyB) || bodyA == bodyB)
            return false;
        if ((bodyA && !bodyA->rigidbody->detectCollisions) || (bodyB && !bodyB->rigidbody->detectCollisions))
            return false;
        return LayersCollide(LayerOf(a), LayerOf(b));
    }

    bool HitsTriggers(QueryTriggerInteraction triggers) const
    {
        return triggers == QueryTriggerInteraction::UseGlobal ? owner.queriesHitTriggers
                                                              : triggers == QueryTriggerInteraction::Collide;
    }
    bool Accepts(const ColliderProxy& proxy, const QueryFilter& filter) const
    {
        const Collider& collider = *proxy.collider;
        if (collider.IsDestroyed() || !filter.layerMask.Contains(collider.gameObject().layer()))
            return false;
        if (collider.isTrigger && !HitsTriggers(filter.triggers))
            return false;
        if (filter.queryLayer >= 0 && !LayersCollide(filter.queryLayer, collider.gameObject().layer()))
            return false;
        return !filter.ignoreBody || !proxy.body || proxy.body->rigidbody != filter.ignoreBody;
    }

    // Visits each collider (with its world pose) of a collision object.
    template <class Visit>
    static void ForEachCollider(const btCollisionObject& object, Visit&& visit)
    {
        if (object.getUserIndex() == kColliderObject) {
            visit(*static_cast<ColliderProxy*>(object.getUserPointer()), object.getWorldTransform());
            return;
        }
        auto* body = static_cast<BodyProxy*>(object.getUserPointer());
        for (ColliderProxy* child : body->children)
            visit(*child, body->ChildPose(*child));
    }
    static btTransform WorldPoseOf(const ColliderProxy& proxy)
    {
        if (proxy.object)
            return proxy.object->getWorldTransform();
        return proxy.body->ChildPose(proxy);
    }

    // -- shapes: PhysicsShapes.cpp --
    void BuildShape(ColliderProxy& proxy);
    void BuildMesh(ColliderProxy& proxy, const ColliderShape& description);
    btTransform ColliderWorldPose(const ColliderProxy& proxy) const;

    // -- membership and sync: PhysicsMembership.cpp --
    BodyProxy* FindBody(const Collider& collider) const;
    void Attach(ColliderProxy& proxy);
    void Detach(ColliderProxy& proxy);
    void AttachToBody(ColliderProxy& proxy, BodyProxy& body);
    void DetachFromBody(ColliderProxy& proxy);
    void RefreshBody(BodyProxy& body);
    void AddBodyToWorld(BodyProxy& body);
    void RemoveBodyFromWorld(BodyProxy& body);
    void ReattachColliders(const Transform& root);
    void Sync();
    void SyncBody(BodyProxy& body);
    void SyncCollider(ColliderProxy& proxy);
    void EnsureSynced()
    {
        if (syncedFrame != world.time.frameCount)
            Sync();
    }

    // -- stepping and contacts: PhysicsStepping.cpp --
    void ApplySettings(BodyProxy& body);
    void ApplyKinematicTargets();
    void RecordContinuousStarts();
    void ClampContinuousMotion();
    void WriteBack();
    void ReportContacts();
    void RemoveDestroyed();
    void DropIgnoredPairs();

    // -- queries: PhysicsQueries.cpp --
    void RayTest(const btCollisionObject& object, const btVector3& from, const Vector3& direction, float maxDistance,
                 const QueryFilter& filter, HitList& hits) const;
    bool RayTestCollider(const ColliderProxy& proxy, const btTransform& pose, const btVector3& from,
                         const Vector3& direction, float maxDistance, ShapeMath::RayHit& hit) const;
    Vector3 ClosestPoint(const ColliderProxy& proxy, const btTransform& pose, const Vector3& point) const;
    void Sweep(const btConvexShape& shape, const btTransform& from, const Vector3& direction, float maxDistance,
               const QueryFilter& filter, HitList& hits);
    template <class Test>
    void OverlapAabb(const btVector3& min, const btVector3& max, const QueryFilter& filter, ColliderList& out,
                     Test&& test);
    bool ConvexPenetration(const btConvexShape& shape, const btTransform& pose, const ColliderProxy& other,
                           const btTransform& otherPose, btScalar& distance, btVector3& normal) const;
};

} // namespace engine
