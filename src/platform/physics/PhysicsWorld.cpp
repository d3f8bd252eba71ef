/*
 * Sets up and tears down the Bullet world behind PhysicsWorld and keeps the table of which layers
 * collide. The table holds one 32-bit mask per layer; Bullet's pair filter reads it through
 * ShouldPair, and queries with a queryLayer read it through Accepts.
 */
#include "platform/physics/PhysicsWorldImpl.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsAllocations.h"

namespace engine {

PhysicsWorld::Impl::Impl(PhysicsWorld& o, World& w)
    : owner(o),
      world(w),
      dispatcher(&configuration),
      dynamics(&dispatcher, &broadphase, &solver, &configuration)
{
    filter.impl = this;
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet then refreshes the bounds of active objects only, so moving an inactive one needs an
    // explicit update.
    dynamics.setForceUpdateAllAabbs(false);
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    // All bits set: each layer starts out colliding with all 32, itself included.
    layerCollisions.fill(0xffffffffu);
    // Room for a level's colliders, so bullets' hit boxes entering it never grow the list.
    constexpr size_t kReservedColliders = 4096;
    colliders.reserve(kReservedColliders);
}

PhysicsWorld::PhysicsWorld(World& world)
{
    UsePhysicsAllocator(); // before Bullet's first allocation of this world
    impl_ = std::make_unique<Impl>(*this, world);
}

PhysicsWorld::~PhysicsWorld()
{
    // Bullet's world holds raw pointers, and Impl's proxies are destroyed before it, so objects
    // must leave first. Colliders without their own object leave with their body.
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

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->dynamics.getGravity()); }
void PhysicsWorld::SetGravity(const Vector3& gravity) { impl_->dynamics.setGravity(ToBt(gravity)); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        Debug::LogError("IgnoreLayerCollision: a layer is between 0 and 31");
        return;
    }
    // Both directions are written because ShouldPair may see the layers in either order: ignoring
    // 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5.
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
    // An invalid layer counts as not ignored, without a log entry.
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32)
        return false;
    return !impl_->LayersCollide(layerA, layerB);
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const { return impl_->contacts.IsTouching(a, b); }

} // namespace engine
