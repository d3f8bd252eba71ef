#include "persistence/PersistenceTypes.h"

#include "persistence/SaveTemplate.h"
#include "platform/data/TypeRegistry.h"

namespace slowfire {

void RegisterPersistenceTypes(engine::TypeRegistry& types)
{
    types.AddAsset<SaveTemplate>();
}

} // namespace slowfire
