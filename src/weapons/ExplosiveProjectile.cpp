/*
 * Replaces the bullet's normal hit with a blast. OnEnable keeps the launch position, which OnHit
 * hands to the blast so that OnPlayerHit can tell where the shot came from; the bullet is switched
 * off last, after its blast and hit effect.
 */
#include "weapons/ExplosiveProjectile.h"

#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"
#include "weapons/Explosion.h"

namespace slowfire {

void ExplosiveProjectile::OnEnable()
{
    Projectile::OnEnable();
    // Taken now, as the transform has moved on by the time of the hit.
    originPos = transform().position();
    if (engine::GameObject* visible = graphic.Get())
        visible->SetActive(isActiveAndEnabled());
}

void ExplosiveProjectile::OnHit(const engine::RaycastHit& hit)
{
    Explosion blast = Explosion::OfBullet(*this, Explosion::Source::Bullet, explosionRadius, maxSplashDamageRadius,
                                          explosiveLayerMask);
    blast.surfaceNormal = hit.normal;
    blast.playerLayer = playerLayer;
    blast.onPlayerHit = &OnPlayerHit;
    blast.originPos = originPos;
    blast.Apply(*physics());
    hitParticleIndex = defaultHitParticle;
    PlaceWorldEffect(hitParticleIndex, hit.point, hit.normal);
    hasHit = true;
    bulletVelocity = engine::Vector3::zero();
    gameObject().SetActive(false);
}

} // namespace slowfire
