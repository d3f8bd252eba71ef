#include "player/PlayerTypes.h"

#include "platform/data/TypeRegistry.h"
#include "player/TouchInputManager.h"

namespace slowfire {

void RegisterPlayerTypes(engine::TypeRegistry& types)
{
    types.AddComponent<TouchInputManager>();
}

} // namespace slowfire
