#pragma once
#include "platform/core/Coroutine.h"
#include "weapons/Weapon.h"

namespace slowfire {

// A gun that fires a burst of bulletInBurst bullets per trigger cycle, burstFireRate real
// seconds apart, for one reserve cost and one point of wear. Its fire period runs on real
// time (so slow motion does not stretch it), not during a burst, and its shots never
// freeze time. A burst stops when the gun is put away.
class BurstRifle : public Weapon {
public:
    float burstFireRate = 0.1f; // real seconds between the bullets of a burst
    int bulletInBurst = 5;
    bool inBurst = false;

    void OnDisable() override;
    void UpdateDelayToNextShot() override;
    void DefaultShooting() override;
    void Shoot() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        Weapon::Reflect(v);
        v.Field("burstFireRate", burstFireRate);
        v.Field("bulletInBurst", bulletInBurst);
    }

private:
    engine::Coroutine Burst(int burstSize);
};

} // namespace slowfire
