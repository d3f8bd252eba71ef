/*
 * Matches incoming bullet hits one by one against the pattern last sent by a gun. AddHit does the
 * matching and keeps its progress in currentCombo, which a weapon swap, a new target or an expired
 * time limit also clears. Each hit with health restarts the limit.
 */
#include "time/LocationHitManager.h"

#include "platform/core/GameObject.h"
#include "signals/ProjectileSignals.h"
#include "signals/WeaponManagerSignals.h"
#include "time/LocationHitComboPattern.h"
#include "world/HealthObject.h"

namespace slowfire {

namespace {

constexpr int kHitWithoutHealth = -1;

// The enemy behind a struck collider: its health object's scene object.
engine::GameObject* TargetOf(engine::GameObject* hitObject)
{
    HealthObject* health = hitObject ? hitObject->GetComponentInParent<HealthObject>() : nullptr;
    return health ? &health->gameObject() : hitObject;
}

} // namespace

void LocationHitManager::Start()
{
    lifetime_.Add(WeaponManagerSignals::OnWeaponSwap, this, &LocationHitManager::ClearComboOnWeaponSwap);
    lifetime_.Add(LocationHitComboPattern::OnSendComboPattern, this, &LocationHitManager::ChangeCurrentWeaponCombo);
    lifetime_.Add(ProjectileSignals::OnHitInfo, this, &LocationHitManager::AddHit);
}

void LocationHitManager::ChangeCurrentWeaponCombo(const std::vector<int>& param, float duration)
{
    currentWeaponHitCombo = param;
    comboTimer = duration;
}

void LocationHitManager::AddHit(int hitIndex, engine::GameObject* hitObject)
{
    engine::GameObject* target = TargetOf(hitObject);
    // Runs before the check for health, so a hit on scenery changes the target too.
    if (target != currentTarget.Get()) {
        currentTarget = target;
        currentCombo.clear();
    }
    if (hitIndex == kHitWithoutHealth) {
        currentCombo.clear();
        return;
    }
    RestartTimeLimit();
    currentCombo.push_back(hitIndex);
    const size_t n = currentCombo.size();
    // With pattern 1, 0 a first hit of 1 is good and a following 1 is bad, which empties the
    // progress; that hit does not count as a new start. An empty pattern makes each hit bad.
    if (n <= currentWeaponHitCombo.size() && currentWeaponHitCombo[n - 1] == hitIndex) {
        OnGoodHit.Raise(currentTarget.Get());
        if (n < currentWeaponHitCombo.size())
            return;
        // Progress and timer are reset before the event, so its listeners find the manager ready
        // for a new combo.
        currentCombo.clear();
        StopTimeLimit();
        OnSuccess.Raise();
        return;
    }
    OnBadHit.Raise(currentTarget.Get());
    currentCombo.clear();
}

void LocationHitManager::RestartTimeLimit()
{
    StopTimeLimit();
    inCombo = true;
    currentTimer = StartCoroutine(TimeLimit());
}

void LocationHitManager::StopTimeLimit()
{
    if (inCombo)
        StopCoroutine(currentTimer);
    inCombo = false;
}

engine::Coroutine LocationHitManager::TimeLimit()
{
    co_await engine::WaitForSecondsRealtime{comboTimer};
    inCombo = false;
    currentCombo.clear();
}

} // namespace slowfire
