/*
 * Shots widen a single angle and idle frames narrow it, and both paths end in Clamp, so the angle
 * is back inside its bounds after each change. Callers pass the maximum on each call, while the
 * lower bound is kept here.
 */
#include "weapons/WeaponSpread.h"

#include "platform/math/Mathf.h"

#include <algorithm>

namespace slowfire {

void WeaponSpread::Reset(float minSpreadAngle, float growthPerShot, float recoveryPerFrame)
{
    curSpreadAngle_ = minSpreadAngle;
    spreadAngleAmmount_ = growthPerShot;
    spreadAngleDecreaseAmmount_ = recoveryPerFrame;
    currentMinSpread_ = minSpreadAngle;
}

void WeaponSpread::Grow(float factor, float maxSpreadAngle)
{
    curSpreadAngle_ += spreadAngleAmmount_ * factor;
    Clamp(maxSpreadAngle);
}

bool WeaponSpread::Recover(bool autoFire, bool isFiring, float minSpreadAngle, float maxSpreadAngle, float divisor)
{
    if (!autoFire) {
        if (isFiring || curSpreadAngle_ <= minSpreadAngle)
            return false;
        RecoveryStep(maxSpreadAngle, divisor);
        return true;
    }
    // A held trigger starts recovery only at the maximum, a released one anywhere above rest. The
    // flag then stays set, so the steps go on in later frames until rest.
    if ((!isFiring && curSpreadAngle_ > minSpreadAngle) || curSpreadAngle_ >= maxSpreadAngle)
        controlRecoilAuto_ = true;
    if (!controlRecoilAuto_)
        return false;
    RecoveryStep(maxSpreadAngle, divisor);
    if (curSpreadAngle_ <= minSpreadAngle)
        controlRecoilAuto_ = false;
    return true;
}

void WeaponSpread::RecoveryStep(float maxSpreadAngle, float divisor)
{
    // The step is negative, so adding it narrows the spread: -0.3 with divisor 3 gives -0.1. The
    // divisor must not be zero.
    curSpreadAngle_ += spreadAngleDecreaseAmmount_ / divisor;
    Clamp(maxSpreadAngle);
}

// The lower bound wins over a maximum below it.
void WeaponSpread::Clamp(float maxSpreadAngle)
{
    curSpreadAngle_ = engine::Mathf::Clamp(curSpreadAngle_, currentMinSpread_, std::max(currentMinSpread_, maxSpreadAngle));
}

} // namespace slowfire
