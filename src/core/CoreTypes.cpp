#include "core/CoreTypes.h"

#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "core/ObjectPooler.h"
#include "core/SpriteVariable.h"
#include "core/StringVariable.h"
#include "platform/data/TypeRegistry.h"

namespace slowfire {

void RegisterCoreTypes(engine::TypeRegistry& types)
{
    types.AddAsset<IntVariable>();
    types.AddAsset<FloatVariable>();
    types.AddAsset<StringVariable>();
    types.AddAsset<SpriteVariable>();
    types.AddAsset<GameEvent>();
    types.AddComponent<GameEventListener>().Operation("OnEventRaised", &GameEventListener::OnEventRaised);
    types.AddComponent<ObjectPooler>();
}

} // namespace slowfire
