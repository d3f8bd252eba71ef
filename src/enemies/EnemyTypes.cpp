/*
 * Adds the enemy classes to a type registry under which data can refer to them. RegisterEnemyTypes
 * is the one entry point: it adds the core components itself and leaves guns, boss attacks and
 * animator state behaviours to three local helpers. A component's entry may state its base class
 * and its operations, each of which pairs a string with the method it calls. Nothing is kept here;
 * everything goes into the registry passed in.
 */
#include "enemies/EnemyTypes.h"

#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/ObjectPooler.h"
#include "enemies/BossCallAirSupport.h"
#include "enemies/BossMeleeAttacks.h"
#include "enemies/BossMovementAttacks.h"
#include "enemies/BossRangeAttacks.h"
#include "enemies/ChangePosition.h"
#include "enemies/DeactivateEnemyOffScreen.h"
#include "enemies/DummyHealth.h"
#include "enemies/EnemyAOEAttack.h"
#include "enemies/EnemyAimingController.h"
#include "enemies/EnemyAnimationController.h"
#include "enemies/EnemyCrowndController.h"
#include "enemies/EnemyFlashWhiteFX.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyProjectile.h"
#include "enemies/EnemyRifle.h"
#include "enemies/EnemyShotgun.h"
#include "enemies/EnemyStateController.h"
#include "enemies/EnemyTargetDetection.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/FollowBehaviour.h"
#include "enemies/HealthBarManager.h"
#include "enemies/HitBehaviour.h"
#include "enemies/IdleBehaviour.h"
#include "enemies/MaterialFadeOut.h"
#include "enemies/PatrolBehaviour.h"
#include "enemies/PatrolPath.h"
#include "enemies/Strafe.h"
#include "enemies/Strafing.h"
#include "enemies/WaitBehaviour.h"
#include "enemies/WaitToBehaviour.h"
#include "enemies/WaypointContainer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/StateBehaviourTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Trail.h"
#include "platform/behavior/TaskTypes.h"
#include "platform/data/TypeRegistry.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponLevelStats.h"
#include "world/HealthObject.h"

namespace slowfire {

namespace {

// These classes go in through AddStateBehaviour instead of AddComponent, since an Animator drives
// them through calls such as OnStateEnter and OnStateUpdate.
void RegisterStateBehaviours(engine::TypeRegistry& types)
{
    engine::AddStateBehaviour<FollowBehaviour>(types);
    engine::AddStateBehaviour<IdleBehaviour>(types);
    engine::AddStateBehaviour<WaitBehaviour>(types);
    engine::AddStateBehaviour<WaitToBehaviour>(types);
    engine::AddStateBehaviour<PatrolBehaviour>(types);
    engine::AddStateBehaviour<ChangePosition>(types);
    engine::AddStateBehaviour<Strafing>(types);
    engine::AddStateBehaviour<HitBehaviour>(types);
}

void RegisterWeaponsAndHealth(engine::TypeRegistry& types)
{
    // EnemyWeapon is abstract, as its Shoot is pure virtual, so this entry serves the gun types
    // below. ShootOnce calls the virtual Shoot, so one operation fires whichever gun type it is
    // called on; it skips the shootTime wait and does not itself raise OnShoot.
    types.AddComponent<EnemyWeapon>()
        .Base<Weapon>()
        .Operation("SetStartShootingBool", &EnemyWeapon::SetStartShootingBool)
        .Operation("ShootOnce", &EnemyWeapon::ShootOnce);
    types.AddComponent<EnemyRifle>().Base<EnemyWeapon>();
    types.AddComponent<EnemyShotgun>().Base<EnemyWeapon>();
    types.AddComponent<EnemyAOEAttack>().Base<EnemyWeapon>();
    // A projectile, not a gun: through Projectile it has the speed, range and damage fields that
    // LaunchProjectile fills in.
    types.AddComponent<EnemyProjectile>().Base<Projectile>();
    types.AddComponent<HealthBarManager>();
    types.AddComponent<EnemyFlashWhiteFX>();
    types.AddComponent<EnemyAnimationController>();
    types.AddComponent<MaterialFadeOut>();
    types.AddComponent<DeactivateEnemyOffScreen>();
}

// The operation strings repeat the method names but are separate text: renaming a method leaves
// its string, and whatever data uses it, unchanged.
void RegisterBossAttacks(engine::TypeRegistry& types)
{
    types.AddComponent<BossMeleeAttacks>().Operation("ScanForHits", &BossMeleeAttacks::ScanForHits);
    types.AddComponent<BossRangeAttacks>()
        .Operation("ChannelAttack", &BossRangeAttacks::ChannelAttack)
        .Operation("FireProjectile", &BossRangeAttacks::FireProjectile);
    types.AddComponent<BossMovementAttacks>().Operation("DashEffect", &BossMovementAttacks::DashEffect);
    types.AddComponent<BossCallAirSupport>().Operation("CallAirSupport", &BossCallAirSupport::CallAirSupport);
}

} // namespace

void RegisterEnemyTypes(engine::TypeRegistry& types)
{
    // The training dummy stands on the range with the targets.
    types.AddComponent<DummyHealth>().Base<HealthObject>();
    types.AddComponent<EnemyHealth>().Base<HealthObject>();
    types.AddComponent<PatrolPath>();
    types.AddComponent<WaypointContainer>();
    types.AddComponent<EnemyStateController>().Operation("GetState", &EnemyStateController::GetState);
    types.AddComponent<EnemyTargetDetection>();
    // With no token held, ReleaseToken only clears haveAttackToken, so it may be called at any
    // point of an attack. ResetShotCount opens the next burst: under a shot limit, hasFired keeps
    // answering true until the count is reset.
    types.AddComponent<EnemyWeaponController>()
        .Operation("ReleaseToken", &EnemyWeaponController::ReleaseToken)
        .Operation("ResetShotCount", &EnemyWeaponController::ResetShotCount);
    types.AddComponent<EnemyAimingController>();
    types.AddComponent<EnemyCrowndController>();
    RegisterWeaponsAndHealth(types);
    RegisterBossAttacks(types);
    RegisterStateBehaviours(types);
    // Strafe is added as a task, while the similarly named Strafing is a state behaviour.
    engine::AddTask<Strafe>(types);
}

} // namespace slowfire
