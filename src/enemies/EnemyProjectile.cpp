#include "enemies/EnemyProjectile.h"

#include "core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "world/HealthObject.h"

#include <algorithm>

namespace slowfire {

namespace {

// A cast shorter than this has no direction (time stopped, or a bullet standing still).
constexpr float kMinCastLength = 1e-6f;
const engine::Vector3 kStoppedFall{0.0f, -5.0f, 0.0f};

} // namespace

// The hit box is on only in slow motion: off from creation, a flight in normal time never
// puts it in the physics world.
void EnemyProjectile::Awake()
{
    Projectile::Awake();
    SetHitBox(InSlowMode);
}

void EnemyProjectile::OnEnable()
{
    Projectile::OnEnable();
    SetHitBox(InSlowMode);
    originPos = transform().position();
}

void EnemyProjectile::ActivateHitBox()
{
    InSlowMode = true;
    if (isActiveAndEnabled())
        SetHitBox(true);
}

void EnemyProjectile::DeactivateHitbox()
{
    InSlowMode = false;
    if (isActiveAndEnabled())
        SetHitBox(false);
}

void EnemyProjectile::SetHitBox(bool enabled)
{
    if (engine::BoxCollider* box = boxCollider.Get())
        box->SetEnabled(enabled);
}

void EnemyProjectile::Update()
{
    if (!hasHit && !isBeingDisable)
        Fly(time().deltaTime);
}

void EnemyProjectile::Fly(float deltaTime)
{
    if (!physics())
        return;
    const int steps = std::max(1, predictionStepsPerFrame);
    const float stepTime = deltaTime / static_cast<float>(steps);
    const engine::Vector3 gravityStep = physics()->gravity() * (gravityModifier * stepTime);
    engine::QueryFilter filter;
    filter.layerMask = hitscanMask;
    engine::Vector3 p = transform().position();
    for (int i = 0; i < steps; ++i) {
        if (isStopped)
            bulletVelocity = InSlowMode ? engine::Vector3::zero() : kStoppedFall;
        bulletVelocity += gravityStep;
        const engine::Vector3 travel = bulletVelocity * stepTime;
        const float length = travel.magnitude();
        // The first hit ends the frame's flight: nothing behind it is struck in the same frame.
        if (length > kMinCastLength && CastSubStep(p, travel, length, filter))
            return;
        p += travel;
    }
    transform().SetPosition(p);
}

void EnemyProjectile::OnHit(const engine::RaycastHit& hit)
{
    hitParticleIndex = defaultHitParticle;
    engine::GameObject& struck = *hit.gameObject;
    if (HealthObject* target = struck.GetComponentInParent<HealthObject>())
        HitHealth(*target);
    else if (struck.layer() == destructibleLayer)
        BreakProp(hit);
    PlaceImpactEffects(hit);
    if (struck.CompareTag(glassTag)) {
        PassThrough(hit.collider);
        return;
    }
    EndFlight();
}

void EnemyProjectile::HitHealth(HealthObject& target)
{
    target.TakeDamage(damage, forceMultiplier, transform().forward());
    if (target.gameObject().layer() == playerLayer)
        OnPlayerHit.Raise(originPos);
    hitParticleIndex = WorldItem::Blood;
}

engine::Coroutine EnemyProjectile::FadeOut()
{
    co_await engine::WaitForSeconds{tracerLifeTime};
    gameObject().SetActive(false);
}

} // namespace slowfire
