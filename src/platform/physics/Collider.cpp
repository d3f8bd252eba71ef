#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Collider::OnEnable() { PhysicsWorld::Ensure(world()).Register(*this); }

void Collider::OnDisable()
{
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>())
        physics->Unregister(*this);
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
