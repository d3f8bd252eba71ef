#pragma once
#include "platform/core/Coroutine.h"
#include "signals/ComboBurstShotSignals.h"
#include "weapons/ComboShot.h"

namespace engine {
class ParticleEffect;
}

namespace slowfire {

// A gun's combo shot as a burst: bulletInBurst bullets straight from the muzzle,
// burstFireRate real seconds apart, in slow motion too. Put away mid-burst, it stops there.
class ComboBurstShot : public ComboShot, public ComboBurstShotSignals {
public:
    int bulletInBurst = 0;
    float burstFireRate = 0.0f; // real seconds between bullets
    engine::Handle<engine::ParticleEffect> flash;
    bool inBurst = false;

    void OnDisable() override;
    void Shoot() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ComboShot::Reflect(v);
        v.Field("bulletInBurst", bulletInBurst);
        v.Field("burstFireRate", burstFireRate);
        v.Field("flash", flash);
    }

private:
    engine::Coroutine Burst(int burstSize);
};

} // namespace slowfire
