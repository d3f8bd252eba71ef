/*
 * Enters the weapon classes in the type registry one by one, giving some of them operations: text
 * names bound to member functions. Derived guns and bullets also name their base class. The
 * function keeps no state of its own; what it adds goes into the registry it is given. Several
 * included headers are not named in the function. They complete types that the class headers only
 * declare, as WeaponSwayRotation.h does with Joystick, for the templates instantiated here.
 */
#include "weapons/WeaponTypes.h"

#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "core/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Trail.h"
#include "persistence/SaveTemplate.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "records/PlayerLoadout.h"
#include "records/WeaponInventory.h"
#include "weapons/AmmoManager.h"
#include "weapons/AreaOfEffect.h"
#include "weapons/BurstRifle.h"
#include "weapons/CameraTiltEffect.h"
#include "weapons/ComboBurstShot.h"
#include "weapons/ComboGrenadeShot.h"
#include "weapons/DamageManager.h"
#include "weapons/DelayedTrail.h"
#include "weapons/ExplosiveProjectile.h"
#include "weapons/FOVHandler.h"
#include "weapons/HeldWeaponDisplay.h"
#include "weapons/FireButtonFeedback.h"
#include "weapons/Grenade.h"
#include "weapons/GunPositionSync.h"
#include "weapons/HandManager.h"
#include "weapons/Item.h"
#include "weapons/LaserProjectile.h"
#include "weapons/MissileAirStrike.h"
#include "weapons/Pellets.h"
#include "weapons/PiercingProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileForceRagdollPart.h"
#include "weapons/Recoiler.h"
#include "weapons/Shotgun.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponLevelStats.h"
#include "weapons/WeaponBob.h"
#include "weapons/WeaponCamo.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponStatsUITracker.h"
#include "weapons/WeaponSway.h"
#include "weapons/WeaponSwayRotation.h"
#include "weapons/WeaponUpdater.h"
#include "weapons/animatorController.h"

namespace slowfire {

void RegisterWeaponTypes(engine::TypeRegistry& types)
{
    // The one type here added as an asset and not as a component. It holds the level figures that
    // WeaponStatsUITracker gets through Weapon::GetWeaponStats.
    types.AddAsset<WeaponLevelStats>();
    // PreLoad, Cocking, Reload and EjectCase are also called directly by animatorController when a
    // clip event arrives, so a change to one of them affects both routes.
    types.AddComponent<Weapon>()
        .Operation("PreLoad", &Weapon::PreLoad)
        .Operation("Cocking", &Weapon::Cocking)
        .Operation("Reload", &Weapon::Reload)
        .Operation("EjectCase", &Weapon::EjectCase)
        .Operation("ChangeWeapon", &Weapon::ChangeWeapon)
        .Operation("UnloadWeapon", &Weapon::UnloadWeapon);
    // Weapon is added before the two guns that name it as their base, and their own lines list no
    // operations.
    types.AddComponent<BurstRifle>().Base<Weapon>();
    types.AddComponent<Shotgun>().Base<Weapon>();
    types.AddComponent<ComboBurstShot>();
    types.AddComponent<ComboGrenadeShot>().Operation("LaunchGrenade", &ComboGrenadeShot::LaunchGrenade);
    // Has no operations because it binds its four handlers to the Animator by itself in Start.
    types.AddComponent<animatorController>();
    types.AddComponent<Projectile>();
    // Five bullet classes name Projectile as their base, and it is added ahead of them. A new
    // bullet type derived from it belongs in this group, with its own Base call.
    types.AddComponent<LaserProjectile>().Base<Projectile>();
    types.AddComponent<ExplosiveProjectile>().Base<Projectile>();
    types.AddComponent<Grenade>().Base<Projectile>();
    types.AddComponent<Pellets>().Base<Projectile>();
    types.AddComponent<PiercingProjectile>().Base<Projectile>();
    types.AddComponent<AreaOfEffect>();
    types.AddComponent<MissileAirStrike>();
    types.AddComponent<ProjectileForceRagdollPart>();
    types.AddComponent<DamageManager>();
    types.AddComponent<HeldWeaponDisplay>();
    // The name is spelled with the same double f as the method. The string is separate from the
    // C++ identifier, so renaming the method does not change the registered name.
    types.AddComponent<AmmoManager>()
        .Operation("ReffillAmmo", &AmmoManager::ReffillAmmo)
        .Operation("AddAmmo", &AmmoManager::AddAmmo);
    types.AddComponent<WeaponManager>()
        .Operation("SwapWeapon", &WeaponManager::SwapWeapon)
        .Operation("SwitchWeapon", &WeaponManager::SwitchWeapon)
        .Operation("StartWithLoadout", &WeaponManager::StartWithLoadout)
        .Operation("DropCurrentWeapon", &WeaponManager::DropCurrentWeapon)
        .Operation("TakeDropWeapon", &WeaponManager::TakeDropWeapon);
    types.AddComponent<HandManager>()
        .Operation("SwitchToAkimbo", &HandManager::SwitchToAkimbo)
        .Operation("SwitchToNormal", &HandManager::SwitchToNormal);
    // Only closing is offered by name; DisplayWeaponStats needs a Weapon reference and is called
    // from code.
    types.AddComponent<WeaponStatsUITracker>().Operation("CloseStatsTracker", &WeaponStatsUITracker::CloseStatsTracker);
    // The same method runs from the component's Start, so calling it by name repeats the full
    // lookup in the save record.
    types.AddComponent<WeaponUpdater>().Operation("UpdateWeaponLevel", &WeaponUpdater::UpdateWeaponLevel);
    types.AddComponent<Recoiler>();
    // The only operation here whose registered name differs from its method: ChangeFOV runs
    // ChangeFOVTo.
    types.AddComponent<FOVHandler>().Operation("ChangeFOV", &FOVHandler::ChangeFOVTo);
    // The two sway components need no operations. WeaponSway subscribes to the walker's event in
    // its Start, and WeaponSwayRotation reads the stick in each Update.
    types.AddComponent<WeaponSway>();
    types.AddComponent<WeaponSwayRotation>();
    types.AddComponent<WeaponBob>();
    types.AddComponent<CameraTiltEffect>();
    types.AddComponent<GunPositionSync>();
    types.AddComponent<WeaponCamo>();
    types.AddComponent<FireButtonFeedback>()
        .Operation("FadeOut", &FireButtonFeedback::FadeOut)
        .Operation("FadeIn", &FireButtonFeedback::FadeIn);
    types.AddComponent<DelayedTrail>();
    types.AddComponent<Item>()
        .Operation("ToggleArmMesh", &Item::ToggleArmMesh)
        .Operation("ToggleInteractable", &Item::ToggleInteractable)
        .Operation("PutWeaponOnDisplay", &Item::PutWeaponOnDisplay)
        .Operation("DisplayInWeaponBox", &Item::DisplayInWeaponBox)
        .Operation("UpdateDualWieldStatus", &Item::UpdateDualWieldStatus);
}

} // namespace slowfire
