/*
 * Tells the type registry which core classes designer data can create, split into shared assets
 * and components attached to objects. Some components also expose a method as a named operation.
 */
#include "core/CoreTypes.h"

#include "core/DeactivateAfterTime.h"
#include "core/DestroyAfterTime.h"
#include "core/DisableAfterTime.h"
#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "core/ObjectPooler.h"
#include "core/SpriteVariable.h"
#include "core/StringVariable.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace slowfire {

void RegisterCoreTypes(engine::TypeRegistry& types)
{
    types.AddAsset<IntVariable>();
    types.AddAsset<FloatVariable>();
    types.AddAsset<StringVariable>();
    types.AddAsset<SpriteVariable>();
    types.AddAsset<GameEvent>();
    // The operation name is a string separate from the method pointer, so renaming the method in
    // code does not change the name that data refers to.
    types.AddComponent<GameEventListener>().Operation("OnEventRaised", &GameEventListener::OnEventRaised);
    types.AddComponent<ObjectPooler>();
    types.AddComponent<DisableAfterTime>();
    types.AddComponent<DeactivateAfterTime>().Operation("Deactivate", &DeactivateAfterTime::Deactivate);
    types.AddComponent<DestroyAfterTime>().Operation("SinkIntoGround", &DestroyAfterTime::SinkIntoGround);
}

} // namespace slowfire
