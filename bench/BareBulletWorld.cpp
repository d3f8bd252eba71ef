/*
 * Holds boxes in a bare Bullet collision world, with no dynamics, and tells whether a ray hits
 * one. AddBox marks the broadphase tree as stale and the next RayTest rebuilds it, so one rebuild
 * serves a whole batch of boxes.
 */
#include "BareBulletWorld.h"

#include <btBulletCollisionCommon.h>

#include <vector>

namespace bench {

namespace {

btVector3 ToBullet(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

} // namespace

struct BareBulletWorld::Impl {
    Impl() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {}
    // The objects are destroyed before the world, being declared after it, so they are taken out
    // while both still exist.
    ~Impl()
    {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    bool treeBuilt = false;
};

BareBulletWorld::BareBulletWorld() : impl_(std::make_unique<Impl>()) {}

BareBulletWorld::~BareBulletWorld() = default;

void BareBulletWorld::AddBox(const engine::Vector3& position, const engine::Quaternion& rotation,
                             const engine::Vector3& size)
{
    // Bullet boxes take half extents: a size of 4 by 3 by 0.3 becomes 2 by 1.5 by 0.15.
    auto shape = std::make_unique<btBoxShape>(ToBullet(size) * 0.5f);
    auto object = std::make_unique<btCollisionObject>();
    // The object keeps only a raw pointer to the shape, so the shapes list must hold it as long as
    // the object lives.
    object->setCollisionShape(shape.get());
    object->setWorldTransform(
        btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position)));
    impl_->world.addCollisionObject(object.get());
    impl_->treeBuilt = false;
    impl_->shapes.push_back(std::move(shape));
    impl_->objects.push_back(std::move(object));
}

bool BareBulletWorld::RayTest(const engine::Vector3& from, const engine::Vector3& to)
{
    if (!impl_->treeBuilt) {
        impl_->broadphase.optimize(); // the floor at its best: the box tree rebuilt top-down
        impl_->treeBuilt = true;
    }
    const btVector3 start = ToBullet(from);
    const btVector3 end = ToBullet(to);
    btCollisionWorld::ClosestRayResultCallback callback(start, end);
    impl_->world.rayTest(start, end, callback);
    return callback.hasHit();
}

} // namespace bench
