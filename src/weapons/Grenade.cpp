/*
 * Decides at each hit whether the grenade explodes, flies on, bounces or rests, and lets a fuse
 * end what no direct hit has ended. OnEnable resets the bounces, speed and flags, so the same
 * object can be launched again. Direct hits and the fuse both end in Explode, which acts once per
 * launch and switches the object off.
 */
#include "weapons/Grenade.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "weapons/Explosion.h"
#include "world/HealthObject.h"

namespace slowfire {

namespace {

constexpr float kBounceSlowdown = 2.25f;
constexpr float kShortestMirror = 0.00001f;
constexpr float kSurfaceNudge = 0.01f; // metres off a wall after a bounce

} // namespace

void Grenade::OnEnable()
{
    Projectile::OnEnable();
    reflectionRemaining = maxReflectionCount;
    currentSpeed = speed;
    savedHit = {};
    fuseLit_ = false;
    exploded_ = false;
    if (EnableFuseOnFire && isActiveAndEnabled())
        LightFuse();
}

void Grenade::OnHit(const engine::RaycastHit& hit)
{
    // Saved before any branch, as Explode reads the surface from it.
    savedHit = {hit.point, hit.normal, hit.collider};
    engine::GameObject& struck = *hit.gameObject;
    if (HealthObject* target = struck.GetComponentInParent<HealthObject>()) {
        if (struck.layer() == shieldLayer)
            ComeToRest();
        else
            HitTarget(*target, hit);
        return;
    }
    if (IsPropLayer(struck.layer())) {
        BreakProp(hit);
        if (struck.CompareTag(glassTag)) {
            // Glass breaks and the grenade flies on; other props break too but still make it
            // bounce or rest.
            PassThrough(hit.collider);
            return;
        }
    }
    if (reflectionRemaining > 0)
        Bounce(hit);
    else
        ComeToRest();
}

// The number shows a head hit doubled; the damage dealt is the grenade's own.
void Grenade::HitTarget(HealthObject& target, const engine::RaycastHit& hit)
{
    // hasHit is set only after this call, so the effect appears at the grenade's own position, not
    // at the saved hit point.
    Explode();
    target.TakeDamage(damage, forceMultiplier, transform().forward());
    DamageFeedBack(hit.point, *hit.gameObject, hit.gameObject->layer() == headLayer);
    hasHit = true;
    bulletVelocity = engine::Vector3::zero();
}

void Grenade::Bounce(const engine::RaycastHit& hit)
{
    // A speed of 20 drops to about 8.9 after one bounce and 3.95 after two.
    currentSpeed /= kBounceSlowdown;
    const engine::Vector3 mirrored = engine::Vector3::Reflect(bulletVelocity, hit.normal);
    // A vector this short has no usable direction, so the grenade stops instead.
    bulletVelocity = mirrored.magnitude() < kShortestMirror ? engine::Vector3::zero()
                                                            : mirrored.normalized() * currentSpeed;
    reflectionRemaining -= 1;
    transform().SetPosition(hit.point + hit.normal * kSurfaceNudge);
}

// No bounce left, or a shield: it waits where it is for its fuse, lit now unless it burns.
void Grenade::ComeToRest()
{
    hasHit = true;
    bulletVelocity = engine::Vector3::zero();
    LightFuse();
}

void Grenade::LightFuse()
{
    // A burning fuse is not restarted: lit at launch for 3 seconds, it goes off 1 second after a
    // rest at 2.
    if (fuseLit_)
        return;
    fuseLit_ = true;
    StopLifetime();
    StartCoroutine(Fuse());
}

engine::Coroutine Grenade::Fuse()
{
    if (hasHit)
        bulletVelocity = engine::Vector3::zero();
    co_await engine::WaitForSeconds{fuseTime};
    Explode();
}

void Grenade::Explode()
{
    if (exploded_)
        return;
    exploded_ = true;
    Explosion blast =
        Explosion::OfBullet(*this, Explosion::Source::Grenade, explosionRadius, maxSplashDamageRadius, explosiveLayerMask);
    // Without a hit so far the normal stays zero and the rays start at the centre.
    if (savedHit.collider)
        blast.surfaceNormal = savedHit.normal;
    blast.Apply(*physics());
    if (hasHit)
        PlaceWorldEffect(defaultHitParticle, savedHit.point, savedHit.normal);
    else
        PlaceWorldEffect(defaultHitParticle, transform().position(), transform().up());
    gameObject().SetActive(false);
}

} // namespace slowfire
