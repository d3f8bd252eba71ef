#pragma once
#include "weapons/Projectile.h"

namespace slowfire {

// A shotgun pellet: as a plain bullet on anything with health; off anything else it
// ricochets (maxReflectionCount times, at two thirds of its speed) and stops at the next.
// It reports its hits on health and surfaces, never a hit without health, so walls do not
// break a hit-location combo.
class Pellets : public Projectile {
public:
    int maxReflectionCount = 1;
    int reflectionRemaining = 0;

    void OnEnable() override;
    void OnHit(const engine::RaycastHit& hit) override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        Projectile::Reflect(v);
        v.Field("maxReflectionCount", maxReflectionCount);
    }

private:
    void Ricochet(const engine::RaycastHit& hit);
};

} // namespace slowfire
