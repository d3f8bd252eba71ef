/*
 * Adds the shared record types to a type registry; a further record type needs its own AddAsset
 * line here.
 */
#include "records/RecordTypes.h"

#include "platform/core/Template.h"
#include "platform/data/TypeRegistry.h"
#include "records/PlayerLoadout.h"
#include "records/PlayerPerks.h"
#include "records/WeaponInventory.h"

namespace slowfire {

void RegisterRecordTypes(engine::TypeRegistry& types)
{
    types.AddAsset<PlayerPerks>();
    types.AddAsset<WeaponInventory>();
    types.AddAsset<PlayerLoadout>();
}

} // namespace slowfire
