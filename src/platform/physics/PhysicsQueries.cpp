/*
 * Answers spatial questions about the Bullet world: rays, swept shapes, overlaps, closest points
 * and penetration depth. The casts and overlaps check their input, call EnsureSynced, then walk
 * the broadphase or run Bullet's convex sweep, and filter each collider found with Accepts. Rays
 * and closest points are solved by ShapeMath in the collider's own space, while box and capsule
 * overlaps use GJK through ConvexPenetration. Results go into a HitList or ColliderList laid over
 * memory the caller owns. ComputePenetration stands apart: it takes its poses from the caller and
 * needs no sync.
 */
#include "platform/physics/PhysicsWorldImpl.h"

#include "platform/core/Log.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <limits>

namespace engine {

namespace {

// Shorter directions are refused, because dividing by so small a length would give a meaningless
// unit vector.
constexpr float kMinDirection = 1e-6f;
// The broadphase walks a little past the ray's end, so a surface exactly at the end is tested.
constexpr float kBroadphaseSlack = 1e-3f;

// A query's direction and length: false (refused) for zero, NaN or non-positive lengths.
bool PrepareDirection(const Vector3& direction, float& maxDistance, Vector3& unit)
{
    // The comparison is negated so that NaN is refused too: NaN > 0 is false.
    if (!Valid(direction) || !(maxDistance > 0.0f))
        return false;
    const float length = direction.magnitude();
    if (length < kMinDirection)
        return false;
    // With a unit direction, ray parameters are world distances. A direction of (0, 0, 5) with
    // maxDistance 10 reaches 10 units, not 50.
    unit = direction / length;
    // The cap is written back through the reference, so callers must compute end points and hit
    // distances from maxDistance after this call.
    maxDistance = std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
    return true;
}

// Layer and tag come from the collider's own game object, which need not be the one that holds the
// rigidbody.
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

// Closest hit on a triangle mesh, both faces.
struct MeshRayCallback final : btTriangleRaycastCallback {
    // Flags of 0 leave back faces in, and Bullet then turns the reported normal to the side the
    // ray came from.
    MeshRayCallback(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, 0) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override
    {
        if (fraction < bestFraction) {
            bestFraction = fraction;
            bestNormal = normal;
        }
        // Bullet takes the returned fraction as its new limit, so triangles farther along the ray
        // are skipped from here on.
        return fraction;
    }
    // Real fractions lie between 0 and 1, so a value still at 2 tells RayTestCollider that nothing
    // was hit.
    btScalar bestFraction = 2.0f;
    btVector3 bestNormal{0, 0, 0};
};

// The closest point over the triangles near a point.
struct ClosestTriangleCallback final : btTriangleCallback {
    explicit ClosestTriangleCallback(const Vector3& p) : point(p) {}
    // The point and the triangles are both in the mesh's space. Squared distances are enough to
    // find the smallest, and on a tie the first triangle stays.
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
    // Still infinite after the walk means that no triangle was visited; ClosestPoint tests for
    // this.
    float bestSquared = std::numeric_limits<float>::infinity();
};

// Deepest contact between a convex shape and the triangles near it.
struct ConvexTriangleCallback final : btTriangleCallback {
    // The shape is held by reference and must outlive the callback; the pose is copied.
    ConvexTriangleCallback(const btConvexShape& s, const btTransform& p) : shape(s), pose(p) {}
    void processTriangle(btVector3* triangle, int, int) override;
    const btConvexShape& shape;
    btTransform pose; // of the convex shape in the mesh's space
    // Signed: negative values are penetration depths, so the smallest value is the deepest
    // contact. BT_LARGE_FLOAT marks that no triangle gave a result.
    btScalar distance = BT_LARGE_FLOAT;
    btVector3 normal{0, 1, 0}; // on the triangle, towards the shape
};

// Signed distance between two convex shapes: GJK measures a gap, and EPA the depth of an overlap
// as a negative distance. Both poses must be in the same space, and the normal comes out in that
// space, pointing from b towards a. False means the detector gave no result, and the outputs are
// then left as they were.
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
    // Without this the triangle would keep Bullet's default margin, and distances would be
    // measured to a shell around the mesh instead of to its surface.
    face.setMargin(0.0f);
    btScalar d = 0;
    btVector3 n;
    // The triangle needs no pose of its own, because pose already places the convex shape in the
    // mesh's space. Passing the triangle second makes the normal point from it towards the shape.
    if (ConvexDistance(shape, pose, face, btTransform::getIdentity(), d, n) && d < distance) {
        distance = d;
        normal = n;
    }
}

} // namespace

// Moves the ray into the collider's space, where each shape is centred and aligned to its axes,
// and turns only the resulting normal back. The pose has no scale, so hit.distance is the same in
// both spaces. The direction must be a unit vector.
bool PhysicsWorld::Impl::RayTestCollider(const ColliderProxy& proxy, const btTransform& pose, const btVector3& from,
                                         const Vector3& direction, float maxDistance, ShapeMath::RayHit& hit) const
{
    const btTransform inverse = pose.inverse();
    const Vector3 origin = FromBt(inverse * from);
    // Only the rotation applies to a direction; the translation would bend it.
    const Vector3 localDirection = FromBt(inverse.getBasis() * ToBt(direction));
    const btCollisionShape& shape = *proxy.shape;
    bool found = false;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        // Bullet stores a box shrunk by its margin, so the margin is added back to get the full
        // size.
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
        // Bullet's half height covers only the straight part, without the round caps, and the
        // capsule lies along its local y axis.
        found = ShapeMath::RayCapsule(origin, localDirection, capsule.getRadius(), capsule.getHalfHeight(), maxDistance,
                                      hit);
        break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
        const btVector3 localFrom = ToBt(origin);
        // The segment ends at maxDistance, so a fraction converts by one multiplication: 0.25 of a
        // 20 unit ray is a distance of 5.
        const btVector3 localTo = ToBt(origin + localDirection * maxDistance);
        MeshRayCallback callback(localFrom, localTo);
        // The cast is needed because performRaycast is not a const method in Bullet.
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

// Tests each collider of the object separately, so one compound body can add several hits. The hit
// point is rebuilt from the world ray and the distance, which avoids a transform back from local
// space.
void PhysicsWorld::Impl::RayTest(const btCollisionObject& object, const btVector3& from, const Vector3& direction,
                                 float maxDistance, const QueryFilter& filter, HitList& hits) const
{
    ForEachCollider(object, [&](const ColliderProxy& proxy, const btTransform& pose) {
        ShapeMath::RayHit hit;
        // The filter comes first, so no shape maths is spent on colliders the query does not want.
        if (!Accepts(proxy, filter) || !RayTestCollider(proxy, pose, from, direction, maxDistance, hit))
            return;
        hits.Add(MakeHit(*proxy.collider, FromBt(from) + direction * hit.distance, hit.normal, hit.distance));
    });
}

// Solves in the collider's space and turns the answer back to world space. The point itself is the
// result when the shape kind has no case here or a mesh yields no triangle.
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
        // The search box is the mesh's full bounds, so even a distant point gets an answer; the
        // price is a visit to the whole mesh.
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

// Walks the objects whose broadphase boxes meet the given box and adds the colliders that pass
// both the filter and the test. The broadphase box belongs to the whole object, so the test may
// see colliders of a compound that lie well outside min and max and must do the exact check
// itself.
template <class Test>
void PhysicsWorld::Impl::OverlapAabb(const btVector3& min, const btVector3& max, const QueryFilter& filter,
                                     ColliderList& out, Test&& test)
{
    struct Candidates final : btBroadphaseAabbCallback {
        Impl* impl;
        const QueryFilter* filter;
        ColliderList* out;
        // Pass the test as a temporary, as the callers do. For a named lambda Test would be
        // deduced as a reference type, and a pointer to that does not compile.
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

// True means that a distance was measured, not that the shapes overlap: callers must check the
// sign. The normal is in world space and points from other towards shape. Shapes that are neither
// convex nor a triangle mesh give false.
bool PhysicsWorld::Impl::ConvexPenetration(const btConvexShape& shape, const btTransform& pose,
                                           const ColliderProxy& other, const btTransform& otherPose, btScalar& distance,
                                           btVector3& normal) const
{
    if (other.shape->isConvex())
        return ConvexDistance(shape, pose, static_cast<const btConvexShape&>(*other.shape), otherPose, distance,
                              normal);
    if (other.shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
        return false;
    // Bringing the convex shape into the mesh's space once is cheaper than moving each triangle
    // into the world.
    const btTransform local = otherPose.inverse() * pose;
    ConvexTriangleCallback callback(shape, local);
    btVector3 min, max;
    // Only triangles near the shape's box are visited, so a mesh farther away gives false and not
    // a positive distance.
    shape.getAabb(local, min, max);
    static_cast<const btConcaveShape&>(*other.shape).processAllTriangles(&callback, min, max);
    if (callback.distance == BT_LARGE_FLOAT)
        return false;
    distance = callback.distance;
    // The distance is the same in both spaces; only the normal has to be turned.
    normal = otherPose.getBasis() * callback.normal;
    return true;
}

// Moves a convex shape along a straight line without turning it and adds what it meets. Colliders
// already touched at the start are left out: BoxCastAll adds them itself beforehand, while the
// sphere and capsule casts do not report them. The direction must be a unit vector and maxDistance
// positive.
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
        // Replaces Bullet's group and mask test. A whole body can be ruled out here, but layer and
        // trigger rules belong to single colliders and wait until addSingleResult knows which one
        // was hit.
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const BodyProxy* body = BodyOf(*object);
            return !filter->ignoreBody || !body || body->rigidbody != filter->ignoreBody;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
        {
            // Minus one stands for no child when Bullet supplies no shape info.
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            ColliderProxy* proxy = ColliderOf(*result.m_hitCollisionObject, child);
            // A refused hit returns the fraction unchanged. Shortening the sweep here would hide
            // accepted colliders behind the refused one.
            if (!proxy || !impl->Accepts(*proxy, *filter))
                return m_closestHitFraction;
            const float distance = result.m_hitFraction * maxDistance;
            if (distance <= 1e-5f)
                return m_closestHitFraction; // overlapping at the start: the caller decides
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace)
                normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
            // Despite its name, m_hitPointLocal is a world position in a convex sweep.
            hits->Add(MakeHit(*proxy->collider, FromBt(result.m_hitPointLocal), FromBt(normal.normalized()), distance));
            // Lowering the fraction lets Bullet skip all that lies farther away. With a larger
            // buffer it stays as it was, so hits behind the first are gathered too.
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
    // A buffer for one hit can only want the nearest.
    callback.closestOnly = hits.hits.size() == 1;
    // Both ends share one rotation, so the sweep is a pure translation.
    const btTransform to(from.getBasis(), from.getOrigin() + ToBt(direction * maxDistance));
    dynamics.convexSweepTest(&shape, from, to, callback, 0.0f);
}

// Lays a one-entry buffer over the caller's hit, which makes RaycastAll keep to the nearest hit.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           const QueryFilter& filter)
{
    HitList hits{std::span<RaycastHit>(&hit, 1)};
    return RaycastAll(origin, direction, hits.hits, maxDistance, filter) > 0;
}

// Walks the broadphase along the ray and runs the exact test on each object met. Returns the count
// held by the hit list, or 0 for refused input.
int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> out,
                             float maxDistance, const QueryFilter& filter)
{
    Vector3 unit;
    if (!Valid(origin) || !PrepareDirection(direction, maxDistance, unit))
        return 0;
    // Must come before the walk, which reads the poses and boxes held by Bullet.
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
        // Bullet's box test multiplies by the inverse direction, and a huge number replaces the
        // division by zero. Straight down, (0, -1, 0), gives an inverse of -1 on y and
        // BT_LARGE_FLOAT on x and z, with only the y sign set.
        candidates.m_rayDirectionInverse[axis] = unit[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / unit[axis];
        candidates.m_signs[axis] = candidates.m_rayDirectionInverse[axis] < 0.0f;
    }
    // The limit is in world units because the direction has length 1.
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
    // The sphere is shared with ClampContinuousMotion, so its radius must be set before each use.
    impl_->querySphere.setUnscaledRadius(radius);
    HitList hits{std::span<RaycastHit>(&hit, 1)};
    impl_->Sweep(impl_->querySphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), unit, maxDistance, filter,
                 hits);
    return hits.count > 0;
}

// The two points are the centres of the round caps, so the capsule reaches one radius beyond each
// of them.
bool PhysicsWorld::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                               RaycastHit& hit, float maxDistance, const QueryFilter& filter)
{
    Vector3 unit;
    if (!Valid(point1) || !Valid(point2) || !(radius > 0.0f) || !PrepareDirection(direction, maxDistance, unit))
        return false;
    impl_->EnsureSynced();
    const Vector3 axis = point2 - point1;
    const float length = axis.magnitude();
    // Bullet's height is the distance between the cap centres. Points (0, 0, 0) and (0, 2, 0) with
    // radius 0.5 give height 2, a full length of 3 and a centre at (0, 1, 0).
    btCapsuleShape capsule(radius, length);
    // The shape lies along y and is turned onto the axis. Points that coincide have no axis to
    // divide out; the capsule is then a sphere, and any rotation will do.
    const Quaternion rotation =
        length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / length) : Quaternion();
    HitList hits{std::span<RaycastHit>(&hit, 1)};
    impl_->Sweep(capsule, Pose((point1 + point2) * 0.5f, rotation), unit, maxDistance, filter, hits);
    return hits.count > 0;
}

// Joins two searches: an overlap test at the starting pose and a sweep from there, which leaves
// out what it already touches.
int PhysicsWorld::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> out, const Quaternion& orientation, float maxDistance,
                             const QueryFilter& filter)
{
    Vector3 unit;
    if (!Valid(center) || !(MaxAxis(halfExtents) > 0.0f) || !PrepareDirection(direction, maxDistance, unit))
        return 0;
    impl_->EnsureSynced();
    // Each half extent is raised to at least 1e-4, so a flat box still has thickness: (1, 0, 1)
    // becomes (1, 0.0001, 1).
    btBoxShape box(ToBt(Vector3::Max(halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f))));
    // The margin must stay below the thinnest half extent. Half extents (1, 0.5, 0.01) give 0.005,
    // while a unit cube gets the full 0.01.
    box.setMargin(std::min(0.01f, 0.5f * std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
    const btTransform pose = Pose(center, orientation);
    HitList hits{out};
    // Overlaps at the start, then the sweep; a collider keeps its nearest entry.
    btVector3 min, max;
    box.getAabb(pose, min, max);
    ColliderList overlaps;
    std::array<Collider*, 64> overlapBuffer{};
    overlaps.results = overlapBuffer;
    // Meeting boxes are not enough: the exact distance must be zero or negative, so shapes that
    // just touch count.
    impl_->OverlapAabb(min, max, filter, overlaps, [&](const ColliderProxy& proxy, const btTransform& otherPose) {
        btScalar distance = 0;
        btVector3 normal;
        return impl_->ConvexPenetration(box, pose, proxy, otherPose, distance, normal) && distance <= 0.0f;
    });
    // An overlap at the start has no first point of contact, so it gets the box centre, a normal
    // against the cast and distance 0.
    for (int i = 0; i < overlaps.count; ++i)
        hits.Add(MakeHit(*overlaps.results[i], center, -unit, 0.0f));
    impl_->Sweep(box, pose, unit, maxDistance, filter, hits);
    return hits.count;
}

// A radius of zero is allowed and asks which colliders hold or touch the point. Meshes count by
// their surface: a small sphere deep inside a closed mesh, reaching no triangle, does not overlap
// it.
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
                           // Comparing squares saves the root and gives the same answer, as
                           // neither side can be negative.
                           return (impl_->ClosestPoint(proxy, pose, position) - position).sqrMagnitude() <=
                                  radiusSquared;
                       });
    return list.count;
}

// Builds the same capsule as CapsuleCast, but tests it in place. The capsule's box picks the
// candidates and GJK decides.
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

// A collider that is not in the world has no shape to measure, so the position comes back
// unchanged with a warning.
Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, const Vector3& position)
{
    if (!collider.proxy_) {
        Debug::LogWarning("ClosestPoint: the collider is not in the physics world");
        return position;
    }
    impl_->EnsureSynced();
    return impl_->ClosestPoint(*collider.proxy_, Impl::WorldPoseOf(*collider.proxy_), position);
}

// Finds the shortest move that parts A from B: moving A by direction times distance clears the
// overlap. The poses are those of the game objects and may differ from where the colliders are
// now.
bool PhysicsWorld::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                      const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                      Vector3& direction, float& distance)
{
    // Cleared first, so each false return leaves a zero vector and a zero distance.
    direction = Vector3::zero();
    distance = 0.0f;
    // A is cast to a convex shape below, so a mesh may only be B.
    if (!a.proxy_ || !b.proxy_ || !a.proxy_->shape->isConvex()) {
        Debug::LogWarning("ComputePenetration: needs a convex collider A and both colliders in the physics world");
        return false;
    }
    // The offset carries the collider's centre and a capsule's axis, which the object's pose does
    // not include.
    const btTransform poseA = Pose(positionA, rotationA) * a.proxy_->offset;
    const btTransform poseB = Pose(positionB, rotationB) * b.proxy_->offset;
    btScalar separation = 0;
    btVector3 normal;
    // Shapes that only touch give false here, unlike in the overlap queries, because there is no
    // depth to report.
    if (!impl_->ConvexPenetration(static_cast<const btConvexShape&>(*a.proxy_->shape), poseA, *b.proxy_, poseB,
                                  separation, normal) ||
        separation >= 0.0f)
        return false;
    // The normal points from B to A. A separation of -0.2 with normal (0, 1, 0) means: lift A by
    // 0.2.
    direction = FromBt(normal.normalized());
    distance = -separation;
    return true;
}

} // namespace engine
