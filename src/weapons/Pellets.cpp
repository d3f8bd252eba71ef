/*
 * Replaces the plain bullet's hit handling so that surfaces without health can send the pellet on.
 * A ricochet leaves hasHit unset, so the base flight continues next frame.
 */
#include "weapons/Pellets.h"

#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"
#include "world/HealthObject.h"

namespace slowfire {

namespace {

constexpr float kRicochetSpeedFactor = 2.0f / 3.0f;
constexpr float kSurfaceNudge = 0.01f; // metres off the surface after a ricochet

} // namespace

void Pellets::OnEnable()
{
    Projectile::OnEnable();
    reflectionRemaining = maxReflectionCount;
}

void Pellets::OnHit(const engine::RaycastHit& hit)
{
    hitParticleIndex = defaultHitParticle;
    if (HealthObject* target = hit.gameObject->GetComponentInParent<HealthObject>()) {
        HitHealthObject(*target, hit);
    } else {
        if (IsPropLayer(hit.gameObject->layer()))
            BreakProp(hit);
        if (reflectionRemaining > 0) {
            Ricochet(hit);
            return;
        }
        // BreakProp may have switched the effect off; the final impact shows the default one.
        hitParticleIndex = defaultHitParticle;
        OnHitPos.Raise(true, transform().position());
    }
    PlaceImpactEffects(hit);
    EndFlight();
}

void Pellets::Ricochet(const engine::RaycastHit& hit)
{
    // Built from speed, not the present velocity: at speed 90 each ricochet leaves at 60, however
    // many came before.
    bulletVelocity = engine::Vector3::Reflect(bulletVelocity, hit.normal).normalized() * (speed * kRicochetSpeedFactor);
    reflectionRemaining -= 1;
    // Keeps the next ray from starting on the surface just struck.
    transform().SetPosition(hit.point + hit.normal * kSurfaceNudge);
}

} // namespace slowfire
