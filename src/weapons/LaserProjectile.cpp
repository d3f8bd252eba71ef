/*
 * Scales bulletVelocity after the base launch, which would otherwise overwrite it.
 */
#include "weapons/LaserProjectile.h"

namespace slowfire {

namespace {
constexpr float kLaserSpeedFactor = 1.5f;
}

void LaserProjectile::OnEnable()
{
    Projectile::OnEnable();
    bulletVelocity *= kLaserSpeedFactor;
}

} // namespace slowfire
