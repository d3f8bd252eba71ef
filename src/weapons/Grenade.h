#pragma once
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "weapons/Projectile.h"

namespace engine {
class Collider;
}

namespace slowfire {

// A bullet that bounces off walls (maxReflectionCount times, slower each time), comes to rest
// at the next and explodes fuseTime scaled seconds later; a fuse lit at launch
// (EnableFuseOnFire) explodes it wherever it is then. A hit on something with health explodes
// it at once and deals its damage directly besides the blast; a shield stops it until its
// fuse. Its life no longer runs out once the fuse is lit, so it never fades unexploded.
class Grenade : public Projectile {
public:
    int maxReflectionCount = 1;
    float explosionRadius = 5.0f;
    float maxSplashDamageRadius = 25.0f;
    engine::LayerMask explosiveLayerMask;
    float fuseTime = 3.0f; // scaled seconds
    bool EnableFuseOnFire = false;

    int reflectionRemaining = 0;
    float currentSpeed = 0.0f;
    struct SavedHit {
        engine::Vector3 point;
        engine::Vector3 normal;
        engine::Handle<engine::Collider> collider;
    };
    SavedHit savedHit; // the last hit

    void OnEnable() override;
    void OnHit(const engine::RaycastHit& hit) override;

    void Explode();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        Projectile::Reflect(v);
        v.Field("maxReflectionCount", maxReflectionCount);
        v.Field("explosionRadius", explosionRadius);
        v.Field("maxSplashDamageRadius", maxSplashDamageRadius);
        v.Field("explosiveLayerMask", explosiveLayerMask.value);
        v.Field("fuseTime", fuseTime);
        v.Field("EnableFuseOnFire", EnableFuseOnFire);
    }

private:
    void HitTarget(HealthObject& target, const engine::RaycastHit& hit);
    void Bounce(const engine::RaycastHit& hit);
    void ComeToRest();
    void LightFuse();
    engine::Coroutine Fuse();

    bool fuseLit_ = false;
    bool exploded_ = false;
};

} // namespace slowfire
