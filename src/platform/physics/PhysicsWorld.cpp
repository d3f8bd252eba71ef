#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

// ---- proxies: what the physics world keeps for each collider and body ----------------------

struct BodyProxy;

// userIndex of a Bullet collision object: which proxy its user pointer is.
enum ProxyKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderProxy {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btVector3> meshVertices; // scaled copies, referenced by meshArray
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    btTransform offset = btTransform::getIdentity(); // the shape within its object: centre, capsule axis
    Vector3 scale = Vector3::one();
    std::unique_ptr<btCollisionObject> object; // its own, when not a child of a body's compound
    BodyProxy* body = nullptr;                 // the body it belongs to, if any
    int childIndex = -1;                       // in the body's compound
    uint32_t version = 0;
    int layer = 0; // when attached: a change may move it in or out of its body's shape
    size_t slot = 0; // in PhysicsWorld::Impl::colliders, for removal without a search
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

namespace {

constexpr float kMinDirection = 1e-6f;
// The broadphase walks a little past the ray's end, so a surface exactly at the end is tested.
constexpr float kBroadphaseSlack = 1e-3f;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(const Vector3& position, const Quaternion& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

bool IdLess(const Collider* a, const Collider* b)
{
    const ObjectId x = a->id();
    const ObjectId y = b->id();
    return x.serial != y.serial ? x.serial < y.serial : x.slot < y.slot;
}

float MaxAxis(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Rotation that turns the y axis onto the capsule's axis.
btQuaternion CapsuleAxis(int direction)
{
    if (direction == 0)
        return btQuaternion(btVector3(0, 0, 1), -SIMD_HALF_PI);
    if (direction == 2)
        return btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI);
    return btQuaternion::getIdentity();
}

// Bullet's linear damping is per-second decay; drag is the rate of an exponential decay.
btScalar DampingOf(float drag) { return drag <= 0.0f ? 0.0f : 1.0f - std::exp(-drag); }

bool Valid(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A query's direction and length: false (refused) for zero, NaN or non-positive lengths.
bool PrepareDirection(const Vector3& direction, float& maxDistance, Vector3& unit)
{
    if (!Valid(direction) || !(maxDistance > 0.0f))
        return false;
    const float length = direction.magnitude();
    if (length < kMinDirection)
        return false;
    unit = direction / length;
    maxDistance = std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
    return true;
}

RaycastHit MakeHit(Collider& collider, const Vector3& point, const Vector3& normal, float distance)
{
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = &collider;
    hit.rigidbody = collider.attachedRigidbody();
    hit.gameObject = &collider.gameObject();
    hit.layer = collider.gameObject().layer();
    hit.tag = collider.gameObject().tag();
    return hit;
}

bool HitLess(const RaycastHit& a, const RaycastHit& b)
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

// Closest hit on a triangle mesh, both faces.
struct MeshRayCallback final : btTriangleRaycastCallback {
    MeshRayCallback(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, 0) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override
    {
        if (fraction < bestFraction) {
            bestFraction = fraction;
            bestNormal = normal;
        }
        return fraction;
    }
    btScalar bestFraction = 2.0f;
    btVector3 bestNormal{0, 0, 0};
};

// The closest point over the triangles near a point.
struct ClosestTriangleCallback final : btTriangleCallback {
    explicit ClosestTriangleCallback(const Vector3& p) : point(p) {}
    void processTriangle(btVector3* triangle, int, int) override
    {
        const Vector3 candidate =
            ShapeMath::ClosestPointOnTriangle(point, FromBt(triangle[0]), FromBt(triangle[1]), FromBt(triangle[2]));
        const float d = (candidate - point).sqrMagnitude();
        if (d < bestSquared) {
            bestSquared = d;
            best = candidate;
        }
    }
    Vector3 point;
    Vector3 best;
    float bestSquared = std::numeric_limits<float>::infinity();
};

// Deepest contact between a convex shape and the triangles near it.
struct ConvexTriangleCallback final : btTriangleCallback {
    ConvexTriangleCallback(const btConvexShape& s, const btTransform& p) : shape(s), pose(p) {}
    void processTriangle(btVector3* triangle, int, int) override;
    const btConvexShape& shape;
    btTransform pose; // of the convex shape in the mesh's space
    btScalar distance = BT_LARGE_FLOAT;
    btVector3 normal{0, 1, 0}; // on the triangle, towards the shape
};

bool ConvexDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB,
                    btScalar& distance, btVector3& normalOnB)
{
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector detector(&a, &b, &simplex, &epa);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    if (!result.m_hasResult)
        return false;
    distance = result.m_distance;
    normalOnB = result.m_normalOnBInWorld;
    return true;
}

void ConvexTriangleCallback::processTriangle(btVector3* triangle, int, int)
{
    btTriangleShape face(triangle[0], triangle[1], triangle[2]);
    face.setMargin(0.0f);
    btScalar d = 0;
    btVector3 n;
    if (ConvexDistance(shape, pose, face, btTransform::getIdentity(), d, n) && d < distance) {
        distance = d;
        normal = n;
    }
}

} // namespace

// ---- the world -----------------------------------------------------------------------------

namespace {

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

} // namespace

struct PhysicsWorld::Impl {
    struct PairFilter final : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
        {
            return impl->ShouldPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    *static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    Impl(PhysicsWorld& o, World& w)
        : owner(o),
          world(w),
          dispatcher(&configuration),
          dynamics(&dispatcher, &broadphase, &solver, &configuration)
    {
        filter.impl = this;
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        dynamics.setForceUpdateAllAabbs(false);
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        layerCollisions.fill(0xffffffffu);
    }

    PhysicsWorld& owner;
    World& world;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    ReservedSolver solver;
    btDiscreteDynamicsWorld dynamics;
    PairFilter filter;
    std::array<uint32_t, 32> layerCollisions{};
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    ContactTracker contacts;
    int syncedFrame = -1;
    // Reused shapes for the queries; their sizes are set per query.
    btSphereShape querySphere{1.0f};
    std::vector<Collider*> removals; // reused by RemoveDestroyed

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

    // -- shapes --
    void BuildShape(ColliderProxy& proxy);
    void BuildMesh(ColliderProxy& proxy, const ColliderShape& description);
    btTransform ColliderWorldPose(const ColliderProxy& proxy) const;

    // -- membership --
    BodyProxy* FindBody(const Collider& collider) const;
    void Attach(ColliderProxy& proxy);
    void Detach(ColliderProxy& proxy);
    void AttachToBody(ColliderProxy& proxy, BodyProxy& body);
    void DetachFromBody(ColliderProxy& proxy);
    void RefreshBody(BodyProxy& body);
    void AddBodyToWorld(BodyProxy& body);
    void RemoveBodyFromWorld(BodyProxy& body);
    void ReattachColliders(const Transform& root);

    // -- stepping --
    void Sync();
    void SyncBody(BodyProxy& body);
    void SyncCollider(ColliderProxy& proxy);
    void ApplySettings(BodyProxy& body);
    void ApplyKinematicTargets();
    void RecordContinuousStarts();
    void ClampContinuousMotion();
    void WriteBack();
    void ReportContacts();
    void RemoveDestroyed();
    void DropIgnoredPairs();
    void EnsureSynced()
    {
        if (syncedFrame != world.time.frameCount)
            Sync();
    }

    // -- queries --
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

// ---- shapes --------------------------------------------------------------------------------

void PhysicsWorld::Impl::BuildShape(ColliderProxy& proxy)
{
    const ColliderShape description = proxy.collider->shape();
    const Vector3 scale = proxy.collider->transform().lossyScale();
    proxy.scale = scale;
    const Vector3 absScale(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    proxy.offset = btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(description.center, scale)));
    switch (description.kind) {
    case ColliderShape::Kind::Box: {
        const Vector3 half = Vector3::Scale(description.size, absScale) * 0.5f;
        auto box = std::make_unique<btBoxShape>(ToBt(Vector3::Max(half, Vector3(1e-4f, 1e-4f, 1e-4f))));
        // Keep the rounding of box edges small against thin walls.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z, 0.2f})));
        proxy.shape = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere:
        proxy.shape = std::make_unique<btSphereShape>(std::max(1e-4f, description.radius * MaxAxis(scale)));
        break;
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(description.direction, 0, 2);
        const float along = absScale[axis];
        const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
        const float radius = std::max(1e-4f, description.radius * across);
        const float height = std::max(description.height * along, 2.0f * radius);
        proxy.shape = std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
        proxy.offset.setRotation(CapsuleAxis(axis));
        break;
    }
    case ColliderShape::Kind::Mesh:
        BuildMesh(proxy, description);
        break;
    }
    proxy.shape->setUserPointer(&proxy);
}

void PhysicsWorld::Impl::BuildMesh(ColliderProxy& proxy, const ColliderShape& description)
{
    proxy.meshVertices.clear();
    for (const Vector3& v : description.vertices)
        proxy.meshVertices.push_back(ToBt(Vector3::Scale(v, proxy.scale)));
    proxy.meshIndices.clear();
    const int vertexCount = static_cast<int>(description.vertices.size());
    for (size_t i = 0; i + 2 < description.triangles.size(); i += 3) {
        const int* t = &description.triangles[i];
        if (t[0] < 0 || t[1] < 0 || t[2] < 0 || t[0] >= vertexCount || t[1] >= vertexCount || t[2] >= vertexCount)
            continue;
        proxy.meshIndices.insert(proxy.meshIndices.end(), t, t + 3);
    }
    if (proxy.meshIndices.empty()) {
        // An empty mesh still needs a shape: a point that nothing reaches.
        proxy.meshVertices.assign(3, btVector3(0, 0, 0));
        proxy.meshIndices = {0, 1, 2};
    }
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(proxy.meshIndices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(proxy.meshIndices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(proxy.meshVertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(proxy.meshVertices.data());
    mesh.m_vertexStride = sizeof(btVector3);
    proxy.meshArray = std::make_unique<btTriangleIndexVertexArray>();
    proxy.meshArray->addIndexedMesh(mesh, PHY_INTEGER);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(proxy.meshArray.get(), true);
    shape->setMargin(0.0f);
    proxy.shape = std::move(shape);
}

btTransform PhysicsWorld::Impl::ColliderWorldPose(const ColliderProxy& proxy) const
{
    const Transform& transform = proxy.collider->transform();
    return Pose(transform.position(), transform.rotation()) * proxy.offset;
}

// ---- membership ----------------------------------------------------------------------------

BodyProxy* PhysicsWorld::Impl::FindBody(const Collider& collider) const
{
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>(); body && body->proxy_)
            return body->proxy_;
    return nullptr;
}

void PhysicsWorld::Impl::Attach(ColliderProxy& proxy)
{
    BodyProxy* body = FindBody(*proxy.collider);
    proxy.layer = proxy.collider->gameObject().layer();
    // Triggers, meshes and parts on another layer than the body follow it without being
    // part of its shape: they report contacts but do not push (a hit box on the player layer).
    const bool follower =
        body && (proxy.collider->isTrigger || proxy.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE ||
                 proxy.layer != body->rigidbody->gameObject().layer());
    const bool ownObject = !body || follower;
    proxy.version = proxy.collider->transform().changeVersion();
    proxy.collider->attachedBody_ = body ? body->rigidbody : nullptr;
    if (!ownObject) {
        AttachToBody(proxy, *body);
        return;
    }
    proxy.body = body;
    proxy.object = std::make_unique<btCollisionObject>();
    proxy.object->setCollisionShape(proxy.shape.get());
    proxy.object->setUserPointer(&proxy);
    proxy.object->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (proxy.collider->isTrigger || follower)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    proxy.object->setCollisionFlags(flags);
    proxy.object->setWorldTransform(ColliderWorldPose(proxy));
    dynamics.addCollisionObject(proxy.object.get());
}

void PhysicsWorld::Impl::Detach(ColliderProxy& proxy)
{
    proxy.collider->attachedBody_ = nullptr;
    if (proxy.object) {
        dynamics.removeCollisionObject(proxy.object.get());
        proxy.object.reset();
        proxy.body = nullptr;
        return;
    }
    if (proxy.body)
        DetachFromBody(proxy);
}

void PhysicsWorld::Impl::AttachToBody(ColliderProxy& proxy, BodyProxy& body)
{
    const btTransform bodyPose = Pose(body.rigidbody->transform().position(), body.rigidbody->transform().rotation());
    proxy.body = &body;
    proxy.childIndex = body.compound->getNumChildShapes();
    body.compound->addChildShape(bodyPose.inverse() * ColliderWorldPose(proxy), proxy.shape.get());
    body.children.push_back(&proxy);
    RefreshBody(body);
}

void PhysicsWorld::Impl::DetachFromBody(ColliderProxy& proxy)
{
    BodyProxy& body = *proxy.body;
    // Bullet moves the last child into the freed slot; the proxies follow.
    const int index = proxy.childIndex;
    body.compound->removeChildShapeByIndex(index);
    body.children[index] = body.children.back();
    body.children[index]->childIndex = index;
    body.children.pop_back();
    proxy.body = nullptr;
    proxy.childIndex = -1;
    RefreshBody(body);
}

void PhysicsWorld::Impl::RefreshBody(BodyProxy& body)
{
    if (body.children.empty()) {
        RemoveBodyFromWorld(body);
        return;
    }
    body.compound->recalculateLocalAabb();
    const bool single = body.children.size() == 1;
    body.shapeOffset = single ? body.compound->getChildTransform(0) : btTransform::getIdentity();
    body.body->setCollisionShape(single ? body.children[0]->shape.get() : body.compound.get());
    body.appliedMass = -1.0f; // inertia follows the shape
    if (!body.inWorld) {
        AddBodyToWorld(body);
    } else {
        dynamics.getPairCache()->cleanProxyFromPairs(body.body->getBroadphaseHandle(), &dispatcher);
        const Transform& transform = body.rigidbody->transform();
        body.PlaceObject(Pose(transform.position(), transform.rotation()), false);
    }
    ApplySettings(body);
    dynamics.updateSingleAabb(body.body.get());
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyProxy& body)
{
    const Transform& transform = body.rigidbody->transform();
    body.PlaceObject(Pose(transform.position(), transform.rotation()), true);
    body.version = transform.changeVersion();
    body.previousPosition = body.currentPosition = transform.position();
    body.previousRotation = body.currentRotation = transform.rotation();
    body.appliedMass = -1.0f;
    ApplySettings(body);
    dynamics.addRigidBody(body.body.get());
    body.inWorld = true;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyProxy& body)
{
    if (!body.inWorld)
        return;
    dynamics.removeRigidBody(body.body.get());
    body.inWorld = false;
}

void PhysicsWorld::Impl::ReattachColliders(const Transform& root)
{
    std::vector<Collider*> found;
    root.gameObject().GetComponentsInChildren(found, true);
    for (Collider* collider : found)
        if (collider->proxy_) {
            Detach(*collider->proxy_);
            Attach(*collider->proxy_);
        }
}

// ---- stepping ------------------------------------------------------------------------------

void PhysicsWorld::Impl::ApplySettings(BodyProxy& body)
{
    const Rigidbody& settings = *body.rigidbody;
    btRigidBody& rb = *body.body;
    const bool kinematic = settings.isKinematic;
    const float mass = kinematic ? 0.0f : std::max(settings.mass, 1e-4f);
    if (kinematic != body.appliedKinematic || mass != body.appliedMass) {
        const bool wasInWorld = body.inWorld;
        if (wasInWorld)
            dynamics.removeRigidBody(&rb);
        btVector3 inertia(0, 0, 0);
        if (!kinematic && !body.children.empty())
            body.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
        int flags =
            rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (kinematic)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);
        rb.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rb.updateInertiaTensor();
        body.appliedKinematic = kinematic;
        body.appliedMass = mass;
        if (wasInWorld)
            dynamics.addRigidBody(&rb);
    }
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(settings.useGravity ? dynamics.getGravity() : btVector3(0, 0, 0));
    rb.setDamping(DampingOf(settings.drag), DampingOf(settings.angularDrag));
    rb.setFriction(settings.friction);
    const int c = settings.constraints;
    rb.setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    rb.setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    // Frozen axes do not move, whatever velocity was set.
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    if (settings.collisionDetectionMode == CollisionDetectionMode::Continuous && !body.children.empty()) {
        btVector3 min, max;
        body.body->getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 extent = (max - min) * 0.5f;
        const btScalar smallest = std::min({extent.x(), extent.y(), extent.z()});
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.9f);
    } else {
        rb.setCcdMotionThreshold(0.0f);
    }
}

void PhysicsWorld::Impl::RemoveDestroyed()
{
    // Exit calls may disable more colliders; their memory lives until the end of the frame.
    removals.clear();
    for (auto& proxy : colliders)
        if (proxy->collider->IsDestroyed())
            removals.push_back(proxy->collider);
    for (Collider* collider : removals)
        owner.Unregister(*collider);
}

// Pairs found before a layer switch or a layer change that no longer collide.
void PhysicsWorld::Impl::DropIgnoredPairs()
{
    struct Drop final : btOverlapCallback {
        const Impl* impl;
        bool processOverlap(btBroadphasePair& pair) override
        {
            return !impl->ShouldPair(*static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                     *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        }
    } drop;
    drop.impl = this;
    dynamics.getPairCache()->processAllOverlappingPairs(&drop, &dispatcher);
}

void PhysicsWorld::Impl::Sync()
{
    syncedFrame = world.time.frameCount;
    for (auto& body : bodies)
        if (body->inWorld && body->version != body->rigidbody->transform().changeVersion())
            SyncBody(*body);
    for (auto& proxy : colliders) {
        if (proxy->body && proxy->layer != proxy->collider->gameObject().layer()) {
            Detach(*proxy);
            Attach(*proxy);
        } else if (proxy->version != proxy->collider->transform().changeVersion()) {
            SyncCollider(*proxy);
        }
    }
}

void PhysicsWorld::Impl::SyncBody(BodyProxy& body)
{
    const Transform& transform = body.rigidbody->transform();
    body.version = transform.changeVersion();
    body.PlaceObject(Pose(transform.position(), transform.rotation()), true);
    body.previousPosition = body.currentPosition = transform.position();
    body.previousRotation = body.currentRotation = transform.rotation();
    if (!body.appliedKinematic)
        body.body->activate(true);
    dynamics.updateSingleAabb(body.body.get());
}

void PhysicsWorld::Impl::SyncCollider(ColliderProxy& proxy)
{
    const Transform& transform = proxy.collider->transform();
    proxy.version = transform.changeVersion();
    const bool rescaled = !(transform.lossyScale() == proxy.scale);
    const BodyProxy* owner = FindBody(*proxy.collider);
    if (rescaled || owner != proxy.body) {
        Detach(proxy);
        if (rescaled)
            BuildShape(proxy);
        Attach(proxy);
        return;
    }
    if (proxy.object) {
        proxy.object->setWorldTransform(ColliderWorldPose(proxy));
        dynamics.updateSingleAabb(proxy.object.get());
        return;
    }
    BodyProxy& body = *proxy.body;
    const Transform& bodyTransform = body.rigidbody->transform();
    const btTransform local =
        Pose(bodyTransform.position(), bodyTransform.rotation()).inverse() * ColliderWorldPose(proxy);
    const btTransform& current = body.compound->getChildTransform(proxy.childIndex);
    const bool moved = (local.getOrigin() - current.getOrigin()).length2() > 1e-10f ||
                       local.getRotation().angleShortestPath(current.getRotation()) > 1e-5f;
    if (!moved)
        return;
    body.compound->updateChildTransform(proxy.childIndex, local, true);
    if (!body.UsesCompound()) {
        const btTransform objectPose = body.ObjectPose();
        body.shapeOffset = local;
        body.PlaceObject(objectPose, false);
    }
    dynamics.updateSingleAabb(body.body.get());
}

void PhysicsWorld::Impl::ApplyKinematicTargets()
{
    for (auto& body : bodies) {
        if (!body->inWorld || (!body->hasTargetPosition && !body->hasTargetRotation))
            continue;
        btTransform pose = body->ObjectPose();
        if (body->hasTargetPosition)
            pose.setOrigin(ToBt(body->targetPosition));
        if (body->hasTargetRotation)
            pose.setRotation(ToBt(body->targetRotation));
        body->PlaceObject(pose, !body->appliedKinematic);
        if (!body->appliedKinematic)
            body->body->activate(true);
        dynamics.updateSingleAabb(body->body.get());
    }
}

namespace {

bool IsContinuous(const BodyProxy& body)
{
    return body.inWorld && !body.appliedKinematic &&
           body.rigidbody->collisionDetectionMode == CollisionDetectionMode::Continuous && body.body->isActive();
}

btVector3 ShapeCentre(const BodyProxy& body)
{
    btVector3 min, max;
    body.body->getCollisionShape()->getAabb(body.body->getWorldTransform(), min, max);
    return (min + max) * 0.5f;
}

} // namespace

void PhysicsWorld::Impl::RecordContinuousStarts()
{
    for (auto& body : bodies)
        if (IsContinuous(*body))
            body->stepStart = ShapeCentre(*body);
}

// Bullet clamps only convex bodies; ours are compounds. A sphere inside the body sweeps the
// step's motion, and a body that passed through something is put back where it met it.
void PhysicsWorld::Impl::ClampContinuousMotion()
{
    for (auto& body : bodies) {
        if (!IsContinuous(*body) || body->body->getCcdMotionThreshold() <= 0.0f)
            continue;
        const btVector3 motion = ShapeCentre(*body) - body->stepStart;
        const btScalar length = motion.length();
        if (length <= body->body->getCcdMotionThreshold())
            continue;
        QueryFilter filter;
        filter.layerMask = LayerMask::Everything();
        filter.triggers = QueryTriggerInteraction::Ignore;
        filter.ignoreBody = body->rigidbody;
        filter.queryLayer = body->rigidbody->gameObject().layer();
        querySphere.setUnscaledRadius(body->body->getCcdSweptSphereRadius());
        RaycastHit hit;
        HitList hits{std::span<RaycastHit>(&hit, 1)};
        Sweep(querySphere, btTransform(btQuaternion::getIdentity(), body->stepStart), FromBt(motion / length), length,
              filter, hits);
        if (hits.count == 0)
            continue;
        btTransform pose = body->body->getWorldTransform();
        pose.setOrigin(pose.getOrigin() - motion * (1.0f - hit.distance / length));
        body->body->setWorldTransform(pose);
        body->body->setInterpolationWorldTransform(pose);
        dynamics.updateSingleAabb(body->body.get());
    }
}

void PhysicsWorld::Impl::WriteBack()
{
    for (auto& body : bodies) {
        if (!body->inWorld)
            continue;
        const bool moved = !body->appliedKinematic || body->hasTargetPosition || body->hasTargetRotation;
        body->hasTargetPosition = body->hasTargetRotation = false;
        body->previousPosition = body->currentPosition;
        body->previousRotation = body->currentRotation;
        if (!moved || (!body->appliedKinematic && !body->body->isActive()))
            continue;
        const btTransform pose = body->ObjectPose();
        Transform& transform = body->rigidbody->transform();
        body->currentPosition = FromBt(pose.getOrigin());
        body->currentRotation = FromBt(pose.getRotation());
        transform.SetPositionAndRotation(body->currentPosition, body->currentRotation);
        body->version = transform.changeVersion();
    }
}

void PhysicsWorld::Impl::ReportContacts()
{
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        if (points == 0)
            continue;
        const btCollisionObject& objectA = *manifold.getBody0();
        const btCollisionObject& objectB = *manifold.getBody1();
        ColliderProxy* a = ColliderOf(objectA, manifold.getContactPoint(0).m_index0);
        ColliderProxy* b = ColliderOf(objectB, manifold.getContactPoint(0).m_index1);
        if (!a || !b || !LayersCollide(a->collider->gameObject().layer(), b->collider->gameObject().layer()))
            continue;
        ContactTracker::Touch touch;
        touch.a = a->collider;
        touch.b = b->collider;
        touch.trigger = a->collider->isTrigger || b->collider->isTrigger;
        if (!touch.trigger) {
            const btRigidBody* bodyA = btRigidBody::upcast(&objectA);
            const btRigidBody* bodyB = btRigidBody::upcast(&objectB);
            const bool dynamicA = bodyA && !bodyA->isStaticOrKinematicObject();
            const bool dynamicB = bodyB && !bodyB->isStaticOrKinematicObject();
            if (!dynamicA && !dynamicB)
                continue; // kinematic against static or kinematic: no collision calls
            const btVector3 va = bodyA ? bodyA->getLinearVelocity() : btVector3(0, 0, 0);
            const btVector3 vb = bodyB ? bodyB->getLinearVelocity() : btVector3(0, 0, 0);
            touch.relativeVelocity = FromBt(vb - va);
            touch.contactCount = std::min(points, Collision::kMaxContacts);
            for (int i = 0; i < touch.contactCount; ++i) {
                const btManifoldPoint& point = manifold.getContactPoint(i);
                touch.contacts[i] = {FromBt(point.getPositionWorldOnB()), FromBt(point.m_normalWorldOnB),
                                     point.getDistance(), a->collider, b->collider};
            }
        }
        contacts.Report(touch);
    }
    contacts.EndStep();
}

// ---- queries -------------------------------------------------------------------------------

bool PhysicsWorld::Impl::RayTestCollider(const ColliderProxy& proxy, const btTransform& pose, const btVector3& from,
                                         const Vector3& direction, float maxDistance, ShapeMath::RayHit& hit) const
{
    const btTransform inverse = pose.inverse();
    const Vector3 origin = FromBt(inverse * from);
    const Vector3 localDirection = FromBt(inverse.getBasis() * ToBt(direction));
    const btCollisionShape& shape = *proxy.shape;
    bool found = false;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        found = ShapeMath::RayBox(origin, localDirection,
                                  FromBt(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()), maxDistance,
                                  hit);
        break;
    case SPHERE_SHAPE_PROXYTYPE:
        found = ShapeMath::RaySphere(origin, localDirection, static_cast<const btSphereShape&>(shape).getRadius(),
                                     maxDistance, hit);
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        found = ShapeMath::RayCapsule(origin, localDirection, capsule.getRadius(), capsule.getHalfHeight(), maxDistance,
                                      hit);
        break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
        const btVector3 localFrom = ToBt(origin);
        const btVector3 localTo = ToBt(origin + localDirection * maxDistance);
        MeshRayCallback callback(localFrom, localTo);
        const_cast<btBvhTriangleMeshShape&>(static_cast<const btBvhTriangleMeshShape&>(shape))
            .performRaycast(&callback, localFrom, localTo);
        found = callback.bestFraction <= 1.0f;
        if (found) {
            hit.distance = callback.bestFraction * maxDistance;
            hit.normal = FromBt(callback.bestNormal.normalized());
        }
        break;
    }
    default:
        break;
    }
    if (found)
        hit.normal = FromBt(pose.getBasis() * ToBt(hit.normal));
    return found;
}

void PhysicsWorld::Impl::RayTest(const btCollisionObject& object, const btVector3& from, const Vector3& direction,
                                 float maxDistance, const QueryFilter& filter, HitList& hits) const
{
    ForEachCollider(object, [&](const ColliderProxy& proxy, const btTransform& pose) {
        ShapeMath::RayHit hit;
        if (!Accepts(proxy, filter) || !RayTestCollider(proxy, pose, from, direction, maxDistance, hit))
            return;
        hits.Add(MakeHit(*proxy.collider, FromBt(from) + direction * hit.distance, hit.normal, hit.distance));
    });
}

Vector3 PhysicsWorld::Impl::ClosestPoint(const ColliderProxy& proxy, const btTransform& pose,
                                         const Vector3& point) const
{
    const Vector3 local = FromBt(pose.invXform(ToBt(point)));
    const btCollisionShape& shape = *proxy.shape;
    Vector3 closest = local;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        closest = ShapeMath::ClosestPointOnBox(
            local, FromBt(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()));
        break;
    case SPHERE_SHAPE_PROXYTYPE:
        closest = ShapeMath::ClosestPointOnSphere(local, static_cast<const btSphereShape&>(shape).getRadius());
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        closest = ShapeMath::ClosestPointOnCapsule(local, capsule.getRadius(), capsule.getHalfHeight());
        break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
        ClosestTriangleCallback callback(local);
        btVector3 min, max;
        shape.getAabb(btTransform::getIdentity(), min, max);
        static_cast<const btConcaveShape&>(shape).processAllTriangles(&callback, min, max);
        if (callback.bestSquared < std::numeric_limits<float>::infinity())
            closest = callback.best;
        break;
    }
    default:
        break;
    }
    return FromBt(pose * ToBt(closest));
}

template <class Test>
void PhysicsWorld::Impl::OverlapAabb(const btVector3& min, const btVector3& max, const QueryFilter& filter,
                                     ColliderList& out, Test&& test)
{
    struct Candidates final : btBroadphaseAabbCallback {
        Impl* impl;
        const QueryFilter* filter;
        ColliderList* out;
        Test* test;
        bool process(const btBroadphaseProxy* proxy) override
        {
            ForEachCollider(*static_cast<const btCollisionObject*>(proxy->m_clientObject),
                            [&](const ColliderProxy& collider, const btTransform& pose) {
                                if (impl->Accepts(collider, *filter) && (*test)(collider, pose))
                                    out->Add(collider.collider);
                            });
            return true;
        }
    } candidates;
    candidates.impl = this;
    candidates.filter = &filter;
    candidates.out = &out;
    candidates.test = &test;
    broadphase.aabbTest(min, max, candidates);
}

bool PhysicsWorld::Impl::ConvexPenetration(const btConvexShape& shape, const btTransform& pose,
                                           const ColliderProxy& other, const btTransform& otherPose, btScalar& distance,
                                           btVector3& normal) const
{
    if (other.shape->isConvex())
        return ConvexDistance(shape, pose, static_cast<const btConvexShape&>(*other.shape), otherPose, distance,
                              normal);
    if (other.shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
        return false;
    const btTransform local = otherPose.inverse() * pose;
    ConvexTriangleCallback callback(shape, local);
    btVector3 min, max;
    shape.getAabb(local, min, max);
    static_cast<const btConcaveShape&>(*other.shape).processAllTriangles(&callback, min, max);
    if (callback.distance == BT_LARGE_FLOAT)
        return false;
    distance = callback.distance;
    normal = otherPose.getBasis() * callback.normal;
    return true;
}

void PhysicsWorld::Impl::Sweep(const btConvexShape& shape, const btTransform& from, const Vector3& direction,
                               float maxDistance, const QueryFilter& filter, HitList& hits)
{
    struct Callback final : btCollisionWorld::ConvexResultCallback {
        Impl* impl;
        const QueryFilter* filter;
        HitList* hits;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        bool closestOnly;
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const BodyProxy* body = BodyOf(*object);
            return !filter->ignoreBody || !body || body->rigidbody != filter->ignoreBody;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
        {
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            ColliderProxy* proxy = ColliderOf(*result.m_hitCollisionObject, child);
            if (!proxy || !impl->Accepts(*proxy, *filter))
                return m_closestHitFraction;
            const float distance = result.m_hitFraction * maxDistance;
            if (distance <= 1e-5f)
                return m_closestHitFraction; // overlapping at the start: the caller decides
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace)
                normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
            hits->Add(MakeHit(*proxy->collider, FromBt(result.m_hitPointLocal), FromBt(normal.normalized()), distance));
            if (closestOnly)
                m_closestHitFraction = result.m_hitFraction;
            return m_closestHitFraction;
        }
    } callback;
    callback.impl = this;
    callback.filter = &filter;
    callback.hits = &hits;
    callback.origin = FromBt(from.getOrigin());
    callback.direction = direction;
    callback.maxDistance = maxDistance;
    callback.closestOnly = hits.hits.size() == 1;
    const btTransform to(from.getBasis(), from.getOrigin() + ToBt(direction * maxDistance));
    dynamics.convexSweepTest(&shape, from, to, callback, 0.0f);
}

// ---- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(*this, world)) {}

PhysicsWorld::~PhysicsWorld()
{
    for (auto& body : impl_->bodies)
        impl_->RemoveBodyFromWorld(*body);
    for (auto& proxy : impl_->colliders)
        if (proxy->object)
            impl_->dynamics.removeCollisionObject(proxy->object.get());
}

PhysicsWorld& PhysicsWorld::Ensure(World& world)
{
    if (PhysicsWorld* existing = world.GetSystem<PhysicsWorld>())
        return *existing;
    return world.AddSystem<PhysicsWorld>(world);
}

void PhysicsWorld::FixedStep(float fixedDeltaTime)
{
    impl_->RemoveDestroyed();
    impl_->Sync();
    for (auto& body : impl_->bodies)
        if (body->inWorld)
            impl_->ApplySettings(*body);
    impl_->ApplyKinematicTargets();
    impl_->DropIgnoredPairs();
    impl_->RecordContinuousStarts();
    impl_->dynamics.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    impl_->ClampContinuousMotion();
    impl_->WriteBack();
    impl_->Sync(); // children of moved bodies
    impl_->ReportContacts();
    impl_->syncedFrame = -1; // what moves after the step is read at the next query
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->dynamics.getGravity()); }
void PhysicsWorld::SetGravity(const Vector3& gravity) { impl_->dynamics.setGravity(ToBt(gravity)); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        Debug::LogError("IgnoreLayerCollision: a layer is between 0 and 31");
        return;
    }
    auto set = [&](int a, int b) {
        if (ignore)
            impl_->layerCollisions[a] &= ~(1u << b);
        else
            impl_->layerCollisions[a] |= 1u << b;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Resting bodies must notice that their support is gone.
    for (auto& body : impl_->bodies)
        if (body->inWorld && !body->appliedKinematic)
            body->body->activate(true);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32)
        return false;
    return !impl_->LayersCollide(layerA, layerB);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           const QueryFilter& filter)
{
    HitList hits{std::span<RaycastHit>(&hit, 1)};
    return RaycastAll(origin, direction, hits.hits, maxDistance, filter) > 0;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> out,
                             float maxDistance, const QueryFilter& filter)
{
    Vector3 unit;
    if (!Valid(origin) || !PrepareDirection(direction, maxDistance, unit))
        return 0;
    impl_->EnsureSynced();
    struct Candidates final : btBroadphaseRayCallback {
        const Impl* impl;
        const QueryFilter* filter;
        HitList hits;
        btVector3 from;
        Vector3 direction;
        float maxDistance;
        bool process(const btBroadphaseProxy* proxy) override
        {
            impl->RayTest(*static_cast<const btCollisionObject*>(proxy->m_clientObject), from, direction, maxDistance,
                          *filter, hits);
            // With a one-hit buffer the nearest hit so far shortens the walk.
            if (hits.hits.size() == 1 && hits.count == 1)
                m_lambda_max = hits.hits[0].distance + kBroadphaseSlack;
            return true;
        }
    } candidates;
    candidates.impl = impl_.get();
    candidates.filter = &filter;
    candidates.hits.hits = out;
    candidates.from = ToBt(origin);
    candidates.direction = unit;
    candidates.maxDistance = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        candidates.m_rayDirectionInverse[axis] = unit[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / unit[axis];
        candidates.m_signs[axis] = candidates.m_rayDirectionInverse[axis] < 0.0f;
    }
    candidates.m_lambda_max = maxDistance + kBroadphaseSlack;
    impl_->broadphase.rayTest(candidates.from, ToBt(origin + unit * (maxDistance + kBroadphaseSlack)), candidates);
    return candidates.hits.count;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, const QueryFilter& filter)
{
    Vector3 unit;
    if (!Valid(origin) || !(radius > 0.0f) || !PrepareDirection(direction, maxDistance, unit))
        return false;
    impl_->EnsureSynced();
    impl_->querySphere.setUnscaledRadius(radius);
    HitList hits{std::span<RaycastHit>(&hit, 1)};
    impl_->Sweep(impl_->querySphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), unit, maxDistance, filter,
                 hits);
    return hits.count > 0;
}

bool PhysicsWorld::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                               RaycastHit& hit, float maxDistance, const QueryFilter& filter)
{
    Vector3 unit;
    if (!Valid(point1) || !Valid(point2) || !(radius > 0.0f) || !PrepareDirection(direction, maxDistance, unit))
        return false;
    impl_->EnsureSynced();
    const Vector3 axis = point2 - point1;
    const float length = axis.magnitude();
    btCapsuleShape capsule(radius, length);
    const Quaternion rotation =
        length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / length) : Quaternion();
    HitList hits{std::span<RaycastHit>(&hit, 1)};
    impl_->Sweep(capsule, Pose((point1 + point2) * 0.5f, rotation), unit, maxDistance, filter, hits);
    return hits.count > 0;
}

int PhysicsWorld::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> out, const Quaternion& orientation, float maxDistance,
                             const QueryFilter& filter)
{
    Vector3 unit;
    if (!Valid(center) || !(MaxAxis(halfExtents) > 0.0f) || !PrepareDirection(direction, maxDistance, unit))
        return 0;
    impl_->EnsureSynced();
    btBoxShape box(ToBt(Vector3::Max(halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f))));
    box.setMargin(std::min(0.01f, 0.5f * std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
    const btTransform pose = Pose(center, orientation);
    HitList hits{out};
    // Overlaps at the start, then the sweep; a collider keeps its nearest entry.
    btVector3 min, max;
    box.getAabb(pose, min, max);
    ColliderList overlaps;
    std::array<Collider*, 64> overlapBuffer{};
    overlaps.results = overlapBuffer;
    impl_->OverlapAabb(min, max, filter, overlaps, [&](const ColliderProxy& proxy, const btTransform& otherPose) {
        btScalar distance = 0;
        btVector3 normal;
        return impl_->ConvexPenetration(box, pose, proxy, otherPose, distance, normal) && distance <= 0.0f;
    });
    for (int i = 0; i < overlaps.count; ++i)
        hits.Add(MakeHit(*overlaps.results[i], center, -unit, 0.0f));
    impl_->Sweep(box, pose, unit, maxDistance, filter, hits);
    return hits.count;
}

int PhysicsWorld::OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results,
                                const QueryFilter& filter)
{
    if (!Valid(position) || !(radius >= 0.0f))
        return 0;
    impl_->EnsureSynced();
    ColliderList list{results};
    const btVector3 extent(radius, radius, radius);
    const float radiusSquared = radius * radius;
    impl_->OverlapAabb(ToBt(position) - extent, ToBt(position) + extent, filter, list,
                       [&](const ColliderProxy& proxy, const btTransform& pose) {
                           return (impl_->ClosestPoint(proxy, pose, position) - position).sqrMagnitude() <=
                                  radiusSquared;
                       });
    return list.count;
}

int PhysicsWorld::OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius,
                                 std::span<Collider*> results, const QueryFilter& filter)
{
    if (!Valid(point1) || !Valid(point2) || !(radius > 0.0f))
        return 0;
    impl_->EnsureSynced();
    const Vector3 axis = point2 - point1;
    const float length = axis.magnitude();
    btCapsuleShape capsule(radius, length);
    const Quaternion rotation =
        length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / length) : Quaternion();
    const btTransform pose = Pose((point1 + point2) * 0.5f, rotation);
    btVector3 min, max;
    capsule.getAabb(pose, min, max);
    ColliderList list{results};
    impl_->OverlapAabb(min, max, filter, list, [&](const ColliderProxy& proxy, const btTransform& otherPose) {
        btScalar distance = 0;
        btVector3 normal;
        return impl_->ConvexPenetration(capsule, pose, proxy, otherPose, distance, normal) && distance <= 0.0f;
    });
    return list.count;
}

Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, const Vector3& position)
{
    if (!collider.proxy_) {
        Debug::LogWarning("ClosestPoint: the collider is not in the physics world");
        return position;
    }
    impl_->EnsureSynced();
    return impl_->ClosestPoint(*collider.proxy_, Impl::WorldPoseOf(*collider.proxy_), position);
}

bool PhysicsWorld::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                      const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                      Vector3& direction, float& distance)
{
    direction = Vector3::zero();
    distance = 0.0f;
    if (!a.proxy_ || !b.proxy_ || !a.proxy_->shape->isConvex()) {
        Debug::LogWarning("ComputePenetration: needs a convex collider A and both colliders in the physics world");
        return false;
    }
    const btTransform poseA = Pose(positionA, rotationA) * a.proxy_->offset;
    const btTransform poseB = Pose(positionB, rotationB) * b.proxy_->offset;
    btScalar separation = 0;
    btVector3 normal;
    if (!impl_->ConvexPenetration(static_cast<const btConvexShape&>(*a.proxy_->shape), poseA, *b.proxy_, poseB,
                                  separation, normal) ||
        separation >= 0.0f)
        return false;
    direction = FromBt(normal.normalized());
    distance = -separation;
    return true;
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const { return impl_->contacts.IsTouching(a, b); }

// ---- membership, for Collider and Rigidbody ------------------------------------------------

void PhysicsWorld::Register(Collider& collider)
{
    if (collider.proxy_)
        return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    collider.proxy_ = proxy.get();
    impl_->BuildShape(*proxy);
    impl_->Attach(*proxy);
    proxy->slot = impl_->colliders.size();
    impl_->colliders.push_back(std::move(proxy));
}

void PhysicsWorld::Unregister(Collider& collider)
{
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy)
        return;
    impl_->Detach(*proxy);
    collider.proxy_ = nullptr;
    // Unloading a level removes thousands at once: swap with the last, no search.
    auto& colliders = impl_->colliders;
    std::unique_ptr<ColliderProxy> owned = std::move(colliders[proxy->slot]);
    if (proxy->slot + 1 < colliders.size()) {
        colliders[proxy->slot] = std::move(colliders.back());
        colliders[proxy->slot]->slot = proxy->slot;
    }
    colliders.pop_back();
    impl_->contacts.RemoveCollider(collider);
}

void PhysicsWorld::Rebuild(Collider& collider)
{
    if (!collider.proxy_)
        return;
    impl_->Detach(*collider.proxy_);
    impl_->BuildShape(*collider.proxy_);
    impl_->Attach(*collider.proxy_);
}

void PhysicsWorld::Register(Rigidbody& rigidbody)
{
    if (rigidbody.proxy_)
        return;
    auto body = std::make_unique<BodyProxy>();
    body->rigidbody = &rigidbody;
    body->compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, body->compound.get());
    body->body = std::make_unique<btRigidBody>(info);
    body->body->setUserPointer(body.get());
    body->body->setUserIndex(kBodyObject);
    rigidbody.proxy_ = body.get();
    BodyProxy& raw = *body;
    impl_->bodies.push_back(std::move(body));
    impl_->ReattachColliders(rigidbody.transform());
    if (raw.inWorld) {
        raw.body->setLinearVelocity(ToBt(rigidbody.pendingVelocity_));
        raw.body->setAngularVelocity(ToBt(rigidbody.pendingAngularVelocity_));
    }
}

void PhysicsWorld::Unregister(Rigidbody& rigidbody)
{
    BodyProxy* body = rigidbody.proxy_;
    if (!body)
        return;
    rigidbody.pendingVelocity_ = BodyVelocity(rigidbody, false);
    rigidbody.pendingAngularVelocity_ = BodyVelocity(rigidbody, true);
    impl_->RemoveBodyFromWorld(*body);
    rigidbody.proxy_ = nullptr;
    std::vector<ColliderProxy*> children = body->children;
    for (ColliderProxy* child : children)
        impl_->DetachFromBody(*child);
    for (auto& proxy : impl_->colliders)
        if (proxy->body == body) // triggers and meshes that followed the body
            impl_->Detach(*proxy);
    auto it =
        std::find_if(impl_->bodies.begin(), impl_->bodies.end(), [body](const auto& b) { return b.get() == body; });
    std::unique_ptr<BodyProxy> owned = std::move(*it);
    impl_->bodies.erase(it);
    for (ColliderProxy* child : children)
        impl_->Attach(*child);
    for (auto& proxy : impl_->colliders)
        if (!proxy->object && !proxy->body)
            impl_->Attach(*proxy);
}

// ---- body operations, for Rigidbody ----------------------------------------------------------

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rigidbody, bool angular) const
{
    const BodyProxy* body = rigidbody.proxy_;
    if (!body || !body->inWorld)
        return angular ? rigidbody.pendingAngularVelocity_ : rigidbody.pendingVelocity_;
    return FromBt(angular ? body->body->getAngularVelocity() : body->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rigidbody, const Vector3& velocity, bool angular)
{
    BodyProxy* body = rigidbody.proxy_;
    (angular ? rigidbody.pendingAngularVelocity_ : rigidbody.pendingVelocity_) = velocity;
    if (!body || !body->inWorld || body->appliedKinematic)
        return;
    if (angular)
        body->body->setAngularVelocity(ToBt(velocity) * body->body->getAngularFactor());
    else
        body->body->setLinearVelocity(ToBt(velocity) * body->body->getLinearFactor());
    if (velocity.sqrMagnitude() > 0.0f)
        body->body->activate(true);
}

void PhysicsWorld::AddBodyForce(Rigidbody& rigidbody, const Vector3& force, ForceMode mode, bool torque)
{
    BodyProxy* body = rigidbody.proxy_;
    if (!body || !body->inWorld || body->appliedKinematic || !Valid(force))
        return;
    btRigidBody& rb = *body->body;
    const btVector3 f = ToBt(force);
    rb.activate(true);
    if (!torque) {
        switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            rb.applyCentralForce(f / rb.getInvMass());
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
            break;
        }
        return;
    }
    const btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
    switch (mode) {
    case ForceMode::Force:
        rb.applyTorque(f);
        break;
    case ForceMode::Acceleration:
        rb.applyTorque(inertia * f);
        break;
    case ForceMode::Impulse:
        rb.applyTorqueImpulse(f);
        break;
    case ForceMode::VelocityChange:
        rb.setAngularVelocity(rb.getAngularVelocity() + f * rb.getAngularFactor());
        break;
    }
}

void PhysicsWorld::AddBodyForceAtPosition(Rigidbody& rigidbody, const Vector3& force, const Vector3& position,
                                          ForceMode mode)
{
    BodyProxy* body = rigidbody.proxy_;
    if (!body || !body->inWorld || body->appliedKinematic || !Valid(force) || !Valid(position))
        return;
    btRigidBody& rb = *body->body;
    const btVector3 arm = ToBt(position) - rb.getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 scaled = massless ? f / rb.getInvMass() : f;
    rb.activate(true);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        rb.applyForce(scaled, arm);
    else
        rb.applyImpulse(scaled, arm);
}

void PhysicsWorld::MoveBody(Rigidbody& rigidbody, const Vector3* position, const Quaternion* rotation)
{
    BodyProxy* body = rigidbody.proxy_;
    if (!body) {
        if (position)
            rigidbody.transform().SetPosition(*position);
        if (rotation)
            rigidbody.transform().SetRotation(*rotation);
        return;
    }
    if (position) {
        body->hasTargetPosition = true;
        body->targetPosition = *position;
    }
    if (rotation) {
        body->hasTargetRotation = true;
        body->targetRotation = rotation->normalized();
    }
}

void PhysicsWorld::BodyPose(const Rigidbody& rigidbody, bool interpolated, Vector3& position,
                            Quaternion& rotation) const
{
    const BodyProxy* body = rigidbody.proxy_;
    if (!body || !body->inWorld) {
        position = rigidbody.transform().position();
        rotation = rigidbody.transform().rotation();
        return;
    }
    if (!interpolated) {
        const btTransform pose = body->ObjectPose();
        position = FromBt(pose.getOrigin());
        rotation = FromBt(pose.getRotation());
        return;
    }
    const float t = impl_->world.time.fixedInterpolation;
    position = Vector3::LerpUnclamped(body->previousPosition, body->currentPosition, t);
    rotation = Quaternion::Slerp(body->previousRotation, body->currentRotation, t);
}

float PhysicsWorld::DistanceToBody(const Rigidbody& rigidbody, const Vector3& point)
{
    const BodyProxy* body = rigidbody.proxy_;
    if (!body || !body->inWorld)
        return Vector3::Distance(rigidbody.transform().position(), point);
    impl_->EnsureSynced();
    float nearest = std::numeric_limits<float>::infinity();
    for (const ColliderProxy* child : body->children)
        nearest =
            std::min(nearest, Vector3::Distance(impl_->ClosestPoint(*child, Impl::WorldPoseOf(*child), point), point));
    return nearest;
}

void PhysicsWorld::SetBodySleeping(Rigidbody& rigidbody, bool sleeping)
{
    BodyProxy* body = rigidbody.proxy_;
    if (!body || !body->inWorld || body->appliedKinematic)
        return;
    if (sleeping) {
        body->body->setLinearVelocity(btVector3(0, 0, 0));
        body->body->setAngularVelocity(btVector3(0, 0, 0));
        body->body->setActivationState(ISLAND_SLEEPING);
    } else {
        body->body->activate(true);
    }
}

bool PhysicsWorld::IsBodySleeping(const Rigidbody& rigidbody) const
{
    const BodyProxy* body = rigidbody.proxy_;
    return body && body->inWorld && !body->appliedKinematic && !body->body->isActive();
}

} // namespace engine
