#include "weapons/BurstRifle.h"

#include "platform/core/World.h"
#include "time/TimeManager.h"

namespace slowfire {

void BurstRifle::OnDisable()
{
    Weapon::OnDisable();
    StopAllCoroutines();
    inBurst = false;
}

// The frame's own real time (none while paused), not the frame time sampled at the last
// change of the time scale.
void BurstRifle::UpdateDelayToNextShot()
{
    const float realDelta = TimeManager::isPause ? 0.0f : time().unscaledDeltaTime;
    timing_.CountDown(inBurst ? 0.0f : realDelta, realDelta);
}

void BurstRifle::Shoot()
{
    UseReserve();
    ApplyPistolSpecialisation();
    StartCoroutine(Burst(bulletInBurst));
    CountMuzzleFlash();
    WearDurability();
}

engine::Coroutine BurstRifle::Burst(int burstSize)
{
    inBurst = true;
    for (int i = 0; i < burstSize; ++i) {
        DefaultShooting();
        LaunchBullet(SpreadShotRotation(), ShotDamage());
        ShowMagazine(static_cast<float>(magazine_.BulletInMag()));
        co_await engine::WaitForSecondsRealtime{burstFireRate};
    }
    inBurst = false;
}

// No freeze, no akimbo factor on the spread and no cost: the burst paid once.
void BurstRifle::DefaultShooting()
{
    AnnounceShot();
    GrowSpread(1.0f);
    UseSpecialMagazineBullet();
    PlayShotFeedback();
}

} // namespace slowfire
