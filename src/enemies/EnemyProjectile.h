#pragma once
#include "platform/math/Vector3.h"
#include "signals/EnemyProjectileSignals.h"
#include "weapons/Projectile.h"

namespace slowfire {

// An enemy's pooled bullet: it flies under gravity in ray-cast sub-steps over scaled time and
// ends its flight at the first thing it strikes that is not glass, damaging any health object
// there (raising OnPlayerHit with where it was fired from when that is the player), breaking
// glass and destructibles on the way. A bullet stopped by the bullet-stop field hangs still in
// slow motion and falls slowly outside it. No hit marker, no combo report, no miss marker.
class EnemyProjectile : public Projectile, public EnemyProjectileSignals {
public:
    int playerLayer = 14;
    engine::Vector3 originPos; // where this flight started

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        Projectile::Reflect(v);
        v.Field("playerLayer", playerLayer);
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OnHit(const engine::RaycastHit& hit) override;
    engine::Coroutine FadeOut() override;
    void DamageFeedBack(const engine::Vector3&, engine::GameObject&, bool) override {}
    void ActivateHitBox() override;
    void DeactivateHitbox() override;

private:
    void Fly(float deltaTime);
    void HitHealth(HealthObject& target);
    void SetHitBox(bool enabled);
};

} // namespace slowfire
