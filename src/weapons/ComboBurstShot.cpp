/*
 * Fires a timed row of bullets from a coroutine, with inBurst blocking a second burst while one
 * runs.
 */
#include "weapons/ComboBurstShot.h"

#include "platform/render/ParticleEffect.h"

namespace slowfire {

void ComboBurstShot::OnDisable()
{
    ComboShot::OnDisable();
    // A stopped coroutine does not reach its own last lines, so the flag and OnBurstEnd are
    // settled here; returning when idle avoids an end without a start.
    if (!inBurst)
        return;
    StopAllCoroutines();
    inBurst = false;
    OnBurstEnd.Raise();
}

void ComboBurstShot::Shoot()
{
    if (isCurrentWeapon && !inBurst)
        StartCoroutine(Burst(bulletInBurst));
}

engine::Coroutine ComboBurstShot::Burst(int burstSize)
{
    inBurst = true;
    OnBurstStarted.Raise();
    for (int i = 0; i < burstSize; ++i) {
        FireOne();
        if (engine::ParticleEffect* muzzle = flash.Get())
            muzzle->Play();
        co_await engine::WaitForSecondsRealtime{burstFireRate};
    }
    OnBurstEnd.Raise();
    inBurst = false;
}

} // namespace slowfire
