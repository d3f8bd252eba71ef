/*
 * Stands between an enemy's behaviours and its gun. A behaviour asks CanAttack for a token, pulls
 * the trigger with SetStartShooting and learns from hasFired when the burst is complete; the count
 * behind that answer comes from the gun's OnShoot event. haveAttackToken is only the latest
 * answer, while request_.holds decides whether there is a token to give back.
 */
#include "enemies/EnemyWeaponController.h"

#include "enemies/EnemyCrowndController.h"
#include "enemies/EnemyTargetDetection.h"
#include "enemies/EnemyTrigger.h"
#include "platform/core/GameObject.h"
#include "signals/GameManagerSignals.h"

namespace slowfire {

void EnemyWeaponController::Awake()
{
    if (!targetDetection)
        targetDetection = GetComponent<EnemyTargetDetection>();
    // The trigger must be known before OnEnable, which subscribes to its OnShoot.
    FindTrigger();
}

void EnemyWeaponController::FindTrigger()
{
    const engine::GameObject* gun = weapon.Get();
    if (!gun)
        return;
    // A gun being replaced is no trigger.
    for (const auto& component : gun->components())
        if (auto* found = dynamic_cast<EnemyTrigger*>(component.get()); found && !component->IsDestroyed()) {
            // The handle and the raw pointer are set together, because trigger() tests the handle
            // before it hands out the pointer.
            triggerComponent_ = component.get();
            trigger_ = found;
            return;
        }
}

void EnemyWeaponController::OnEnable()
{
    subs_.Add(GameManagerSignals::onGameOver, this, &EnemyWeaponController::DeactivateWeapon);
    subs_.Add(GameManagerSignals::onContinueGame, this, &EnemyWeaponController::ActivateWeapon);
    if (EnemyTrigger* gun = trigger())
        subs_.Add(*triggerComponent(), gun->OnShoot, this, &EnemyWeaponController::CountShot);
}

void EnemyWeaponController::OnDestroy()
{
    ReleaseToken();
    if (EnemyCrowndController* crowd = EnemyCrowndController::Instance())
        crowd->RemoveReference(this);
}

bool EnemyWeaponController::CanAttack(engine::GameObject* playerPos, bool needVisual)
{
    haveAttackToken = false;
    const EnemyTargetDetection* sight = targetDetection.Get();
    // When sight is needed, a missing target detection counts as seeing nothing.
    const bool seen = !needVisual || (sight && !sight->visibleTargets.empty());
    // Not asking at all: it leaves the queue, so it keeps no place among the nearest.
    if (!weaponActivated || !playerPos || !seen) {
        WithdrawRequest();
        return false;
    }
    const float distance = engine::Vector3::Distance(transform().position(), playerPos->transform().position());
    haveAttackToken = RequestTokenEvent.Raise(this, distance);
    // A refused holder gives back the token it got before, or it would hold it for good.
    if (!haveAttackToken)
        ReleaseToken();
    return haveAttackToken;
}

bool EnemyWeaponController::hasFired(bool WithToken)
{
    if (shotMaxCount <= 0)
        return false;
    // With a limit of 3, the answer is false up to two shots and true from the third. Without
    // WithToken this only reports and the token stays.
    if (shotCount < shotMaxCount || !WithToken)
        return shotCount >= shotMaxCount;
    ReleaseToken();
    return true;
}

void EnemyWeaponController::ReleaseToken()
{
    haveAttackToken = false;
    if (!request_.holds)
        return;
    // Cleared before the event, so a nested ReleaseToken returns at the check above.
    request_.holds = false;
    ReleaseTokenEvent.Raise(this);
}

void EnemyWeaponController::WithdrawRequest()
{
    haveAttackToken = false;
    // Unlike ReleaseToken, this also raises the event for an enemy that is listed but holds no
    // token.
    if (request_.listed || request_.holds)
        ReleaseTokenEvent.Raise(this);
}

bool EnemyWeaponController::CanFire(const engine::Vector3& pos) const
{
    return weaponActivated && engine::Vector3::Distance(transform().position(), pos) < attackRange;
}

EnemyTrigger* EnemyWeaponController::trigger() const { return triggerComponent_ ? trigger_ : nullptr; }

void EnemyWeaponController::SetStartShooting(bool value)
{
    if (EnemyTrigger* gun = trigger())
        gun->startShooting = value;
}

void EnemyWeaponController::DeactivateWeapon()
{
    weaponActivated = false;
    // The gun's own Update looks at startShooting, not at weaponActivated, so a burst under way
    // has to be stopped here.
    SetStartShooting(false);
    ReleaseToken();
}

} // namespace slowfire
