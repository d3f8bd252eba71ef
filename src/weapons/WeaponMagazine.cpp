/*
 * Keeps the bullet count and reload flags of a special magazine in step through reloading, firing
 * and dropping.
 */
#include "weapons/WeaponMagazine.h"

#include <algorithm>

namespace slowfire {

void WeaponMagazine::StartReload()
{
    isReloading_ = true;
    specialMagIn_ = true;
    firstShell_ = true;
}

bool WeaponMagazine::InsertShells(int shells, int magSize, bool ejectAll)
{
    // firstShell_ limits the ejection to one event: with 5 bullets left and 2 shells per event the
    // count goes 2, 4, 6.
    if (ejectAll && firstShell_)
        bulletInMag_ = 0;
    firstShell_ = false;
    bulletInMag_ = std::min(bulletInMag_ + shells, magSize);
    const bool full = bulletInMag_ >= magSize;
    if (full)
        isReloading_ = false;
    return full;
}

void WeaponMagazine::FinishReload(bool inSlowMotion, int magSize)
{
    if (inSlowMotion)
        bulletInMag_ = magSize;
    isReloading_ = false;
}

bool WeaponMagazine::UseBullet()
{
    if (bulletInMag_ <= 0)
        return false;
    const bool lastBullet = bulletInMag_ == 1;
    bulletInMag_ -= 1;
    // Bullets without the special flag, as LoadOneBullet may leave, run out without reporting an
    // end.
    if (!lastBullet || !specialMagIn_)
        return false;
    specialMagIn_ = false;
    return true;
}

void WeaponMagazine::EndSpecialMagazine()
{
    bulletInMag_ = 0;
    specialMagIn_ = false;
}

void WeaponMagazine::LoadOneBullet()
{
    isReloading_ = false;
    bulletInMag_ = 1;
}

} // namespace slowfire
