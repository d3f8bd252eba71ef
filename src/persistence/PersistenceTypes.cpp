/*
 * Makes the save record known to the type registry as an asset and the classes that keep it up to
 * date as components. LevelCatalogue is abstract, so it is not registered here; the level selector
 * implements it.
 */
#include "persistence/PersistenceTypes.h"

#include "core/FloatVariable.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/SavePerks.h"
#include "persistence/SavePlayerLevelProgression.h"
#include "persistence/SavePlayerLoadout.h"
#include "persistence/SavePlayerStats.h"
#include "persistence/SaveTemplate.h"
#include "platform/data/TypeRegistry.h"
#include "records/PlayerLoadout.h"
#include "records/PlayerPerks.h"
#include "records/WeaponInventory.h"

namespace slowfire {

void RegisterPersistenceTypes(engine::TypeRegistry& types)
{
    types.AddAsset<SaveTemplate>();
    types.AddComponent<SavePerks>();
    types.AddComponent<SavePlayerLevelProgression>();
    types.AddComponent<SavePlayerLoadout>();
    types.AddComponent<SavePlayerStats>();
}

} // namespace slowfire
