#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// The shape is built at creation, so a pooled object's collider enters the world at its
// first use as cheaply as at every later one.
void Collider::Awake() { PhysicsWorld::Ensure(world()).Prepare(*this); }

void Collider::OnEnable() { PhysicsWorld::Ensure(world()).Register(*this); }

void Collider::OnDisable()
{
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>())
        physics->Unregister(*this);
}

void Collider::OnDestroy()
{
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>())
        physics->Release(*this);
}

void Collider::ApplyShapeChange()
{
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>())
        physics->Rebuild(*this);
}

Vector3 Collider::ClosestPoint(const Vector3& position)
{
    return PhysicsWorld::Ensure(world()).ClosestPoint(*this, position);
}

} // namespace engine
