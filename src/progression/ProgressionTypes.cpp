#include "progression/ProgressionTypes.h"

#include "platform/data/TypeRegistry.h"
#include "progression/Item.h"
#include "progression/PlayerPerks.h"

namespace slowfire {

void RegisterProgressionTypes(engine::TypeRegistry& types)
{
    types.AddAsset<PlayerPerks>();
    types.AddComponent<Item>();
}

} // namespace slowfire
