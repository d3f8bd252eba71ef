#include "world/WorldTypes.h"

#include "platform/data/TypeRegistry.h"
#include "world/Destructible.h"

namespace slowfire {

void RegisterWorldTypes(engine::TypeRegistry& types)
{
    types.AddComponent<Destructible>();
}

} // namespace slowfire
