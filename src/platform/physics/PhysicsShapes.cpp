/*
 * Turns a collider's description and its transform's scale into a Bullet shape. BuildShape bakes
 * the scale into the sizes, because poses carry only position and rotation, and keeps the centre
 * and capsule axis in proxy.offset, which ColliderWorldPose puts after the object's pose. A change
 * of scale therefore needs a new shape. BuildMesh keeps its arrays in the proxy, as Bullet reads
 * them in place.
 */
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Rotation that turns the y axis onto the capsule's axis.
btQuaternion CapsuleAxis(int direction)
{
    // A quarter turn by -90 degrees about z takes +y to +x; below, +90 degrees about x takes +y to
    // +z.
    if (direction == 0)
        return btQuaternion(btVector3(0, 0, 1), -SIMD_HALF_PI);
    if (direction == 2)
        return btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI);
    return btQuaternion::getIdentity();
}

} // namespace

void PhysicsWorld::Impl::BuildShape(ColliderProxy& proxy)
{
    const ColliderShape description = proxy.collider->shape();
    const Vector3 scale = proxy.collider->transform().lossyScale();
    proxy.scale = scale;
    proxy.shapeStale = false;
    // Sizes need positive scales, while the centre keeps the sign so that a mirrored object
    // mirrors its offset.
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
        // A capsule stays round, so the larger of the two cross scales wins. Along y with scale
        // (2, 3, 1), radius 0.5 and height 2, the radius is 1, the height 6 and the straight part
        // 4.
        const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
        const float radius = std::max(1e-4f, description.radius * across);
        // The caps alone take two radii; a smaller height would make the straight part negative.
        const float height = std::max(description.height * along, 2.0f * radius);
        proxy.shape = std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
        proxy.offset.setRotation(CapsuleAxis(axis));
        break;
    }
    case ColliderShape::Kind::Mesh:
        BuildMesh(proxy, description);
        break;
    }
    // The shape points back to its proxy, so the proxy must stay at this address while the shape
    // is in use.
    proxy.shape->setUserPointer(&proxy);
}

void PhysicsWorld::Impl::BuildMesh(ColliderProxy& proxy, const ColliderShape& description)
{
    proxy.meshVertices.clear();
    for (const Vector3& v : description.vertices)
        proxy.meshVertices.push_back(ToBt(Vector3::Scale(v, proxy.scale)));
    proxy.meshIndices.clear();
    const int vertexCount = static_cast<int>(description.vertices.size());
    // One or two indices left over at the end are ignored, and a triangle with an index out of
    // range is dropped.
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
    // Bullet stores these pointers and copies nothing, so the proxy's vectors must not change
    // while the shape is in use.
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(proxy.meshIndices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(proxy.meshIndices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(proxy.meshVertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(proxy.meshVertices.data());
    // A btVector3 holds four floats, so the stride is its full size and not that of three.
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

} // namespace engine
