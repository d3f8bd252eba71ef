/*
 * Runs the two shot timers down and holds back the second gun's first shot of a burst.
 */
#include "weapons/AkimboTiming.h"

namespace slowfire {

void AkimboTiming::CountDown(float shootDelta, float akimboDelta)
{
    if (shootTime_ > 0.0f)
        shootTime_ -= shootDelta;
    if (akimboShootTime_ > 0.0f)
        akimboShootTime_ -= akimboDelta;
}

bool AkimboTiming::SecondGunReady(float period)
{
    if (akimboShootTime_ <= 0.0f && !isFiring_) {
        isFiring_ = true;
        // With a period of 0.2 and a timer at -0.01, 0.09 is left to wait.
        akimboShootTime_ += period * 0.5f;
    }
    return akimboShootTime_ <= 0.0f && isFiring_;
}

} // namespace slowfire
