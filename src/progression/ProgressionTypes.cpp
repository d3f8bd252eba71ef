#include "progression/ProgressionTypes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/data/TypeRegistry.h"
#include "progression/Item.h"
#include "progression/PlayerLoadout.h"
#include "progression/PlayerPerks.h"
#include "progression/WeaponInventory.h"
#include "weapons/Weapon.h"

namespace slowfire {

// The field types' headers are here so that the readers and writers see complete types.
void RegisterProgressionTypes(engine::TypeRegistry& types)
{
    types.AddAsset<PlayerPerks>();
    types.AddAsset<WeaponInventory>();
    types.AddAsset<PlayerLoadout>();
    types.AddComponent<Item>()
        .Operation("ToggleArmMesh", &Item::ToggleArmMesh)
        .Operation("UpdateDualWieldStatus", &Item::UpdateDualWieldStatus);
}

} // namespace slowfire
