#pragma once
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"
#include "weapons/Projectile.h"

namespace slowfire {

// A bullet that explodes on its first hit (the explosion rule at the hit point, skipping
// shields and heads): a direct hit deals only the blast's damage. Visible from launch.
class ExplosiveProjectile : public Projectile {
public:
    float explosionRadius = 5.0f;        // full damage within
    float maxSplashDamageRadius = 25.0f; // nothing beyond
    engine::LayerMask explosiveLayerMask; // what blocks the blast
    int playerLayer = 14;
    engine::Vector3 originPos; // where it was fired

    // The blast damaged the player: where the bullet came from.
    static inline engine::Event<engine::Vector3> OnPlayerHit;

    void OnEnable() override;
    void OnHit(const engine::RaycastHit& hit) override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        Projectile::Reflect(v);
        v.Field("explosionRadius", explosionRadius);
        v.Field("maxSplashDamageRadius", maxSplashDamageRadius);
        v.Field("explosiveLayerMask", explosiveLayerMask.value);
        v.Field("playerLayer", playerLayer);
    }
};

} // namespace slowfire
