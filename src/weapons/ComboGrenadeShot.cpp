/*
 * Fires a single ComboShot round, which Shoot gates on isCurrentWeapon.
 */
#include "weapons/ComboGrenadeShot.h"

namespace slowfire {

void ComboGrenadeShot::Shoot()
{
    if (isCurrentWeapon)
        LaunchGrenade();
}

void ComboGrenadeShot::LaunchGrenade()
{
    FireOne();
}

} // namespace slowfire
