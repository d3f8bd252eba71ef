#include "weapons/AmmoManager.h"

#include "core/FloatVariable.h"
#include "time/TimeManager.h"

namespace slowfire {

namespace {
constexpr float kSlowMotionShotCostFactor = 8.0f;
}

void AmmoManager::OnEnable()
{
    defaultMaxAmmo = maxAmmo;
    totalAmmo = maxAmmo;
    PublishReserve();
}

bool AmmoManager::CanUseAmmo(float amount)
{
    if (totalAmmo - amount >= 0.0f)
        return true;
    OnNoAmmo.Raise();
    return false;
}

void AmmoManager::UseAmmo(float amount)
{
    const float cost = TimeManager::inSlowMo ? amount * kSlowMotionShotCostFactor : amount;
    if (totalAmmo < cost)
        return;
    totalAmmo -= cost;
    PublishReserve();
}

void AmmoManager::PublishReserve()
{
    if (savedAmmoLeft)
        savedAmmoLeft->RuntimeValue = totalAmmo;
    updateAmmo.Raise(totalAmmo, maxAmmo, 0.0f);
}

} // namespace slowfire
