#pragma once
#include "weapons/Projectile.h"

namespace slowfire {

// A bullet that leaves at one and a half times the gun's bullet velocity.
class LaserProjectile : public Projectile {
public:
    void OnEnable() override;
};

} // namespace slowfire
