#include "weapons/WeaponMagazine.h"

namespace slowfire {

void WeaponMagazine::StartReload()
{
    isReloading_ = true;
    specialMagIn_ = true;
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
