/*
 * Enters the physics settings asset and the physics components in the type registry it is handed,
 * so that designer data can refer to them.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Mover.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WalkerController.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types)
{
    types.AddAsset<PhysicsSettings>();
    types.AddComponent<Collider>();
    // The four concrete shapes each declare Collider as their base, while Rigidbody, Mover and
    // WalkerController are entered without one.
    types.AddComponent<BoxCollider>().Base<Collider>();
    types.AddComponent<SphereCollider>().Base<Collider>();
    types.AddComponent<CapsuleCollider>().Base<Collider>();
    types.AddComponent<MeshCollider>().Base<Collider>();
    types.AddComponent<Rigidbody>();
    types.AddComponent<Mover>();
    types.AddComponent<WalkerController>();
}

} // namespace engine
