/*
 * Registers the components for carrying, supplying and upgrading guns, with the operations that
 * can be run by name. Each chain of calls belongs to the component added at its start, so a new
 * operation must go before that chain's semicolon. The registry passed in receives the entries,
 * and nothing is kept here.
 */
#include "weapons/WeaponsTypes.h"

#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "progression/Item.h"
#include "progression/PlayerLoadout.h"
#include "progression/WeaponInventory.h"
#include "weapons/AmmoManager.h"
#include "weapons/AmmoPickup.h"
#include "weapons/HandManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponStatsUITracker.h"
#include "weapons/WeaponUpdater.h"

namespace slowfire {

// The field types' headers are here so that the readers and writers see complete types. The gun
// itself and its bullets are registered with the weapon core.
void RegisterWeaponsTypes(engine::TypeRegistry& types)
{
    types.AddComponent<AmmoManager>()
        .Operation("ReffillAmmo", &AmmoManager::ReffillAmmo)
        .Operation("AddAmmo", &AmmoManager::AddAmmo);
    // Each string matches its method's name exactly; keep the pairs together when adding one,
    // since the compiler does not compare the text with the method.
    types.AddComponent<WeaponManager>()
        .Operation("SwapWeapon", &WeaponManager::SwapWeapon)
        .Operation("SwitchWeapon", &WeaponManager::SwitchWeapon)
        .Operation("StartWithLoadout", &WeaponManager::StartWithLoadout)
        .Operation("DropCurrentWeapon", &WeaponManager::DropCurrentWeapon)
        .Operation("TakeDropWeapon", &WeaponManager::TakeDropWeapon);
    types.AddComponent<HandManager>()
        .Operation("SwitchToAkimbo", &HandManager::SwitchToAkimbo)
        .Operation("SwitchToNormal", &HandManager::SwitchToNormal);
    types.AddComponent<WeaponStatsUITracker>().Operation("CloseStatsTracker", &WeaponStatsUITracker::CloseStatsTracker);
    // Running this by name applies the saved level again, as the component's Start does.
    types.AddComponent<WeaponUpdater>().Operation("UpdateWeaponLevel", &WeaponUpdater::UpdateWeaponLevel);
    // Added without operations, so no method of it can be run by name through this entry.
    types.AddComponent<AmmoPickup>();
}

} // namespace slowfire
