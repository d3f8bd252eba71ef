/*
 * Flies a reusable bullet by casting rays along its path instead of relying on collisions.
 * OnEnable resets the flight state, sets the velocity and starts two timers, one for the lifetime
 * and one for showing the trail and graphic. Update calls Fly, which casts each sub-step and
 * passes a hit to OnHit for damage, effects and events. A hit ends the flight but not the object:
 * the lifetime timer still runs and deactivates it through FadeOut. hasHit, isBeingDisable and
 * isStopped are what the timers, Update and the hit code share.
 */
#include "weapons/Projectile.h"

#include "core/GameController.h"
#include "core/ObjectPooler.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "world/GlassPane.h"
#include "platform/render/Trail.h"
#include "time/BulletStopAbility.h"
#include "time/TimeManager.h"
#include "weapons/DamageManager.h"
#include "world/HealthObject.h"
#include "world/Destructible.h"

#include <algorithm>
#include <array>

namespace slowfire {

namespace {

constexpr int kHeadHit = 0;
constexpr int kBodyHit = 1;
constexpr int kHitWithoutHealth = -1;

} // namespace

// Made once, at creation (a pool's bullets are prepared at load), so no flight subscribes.
void Projectile::Awake()
{
    lifetime_.Add(TimeManager::OnBeforeAbilityActivation, this, &Projectile::ActivateHitBox);
    lifetime_.Add(TimeManager::OnFinishAbilityActivation, this, &Projectile::DeactivateHitbox);
    lifetime_.Add(BulletStopAbility::OnBulletHit, this, &Projectile::StopBullet);
    initializeEvent = true;
}

void Projectile::OnEnable()
{
    // Detached, so that a moving parent does not carry the bullet along.
    transform().SetParent(nullptr, true);
    physics_ = &engine::PhysicsWorld::Ensure(world());
    // The previous flight's flags go first, so that a bullet once stopped shows again.
    isBeingDisable = false;
    hasHit = false;
    isStopped = false;
    hitParticleIndex = defaultHitParticle;
    passedGlassCount_ = 0;
    HideGraphic();
    if (engine::Trail* trail = trailRenderer.Get()) {
        // Drops trail points left from the previous flight.
        trail->Clear();
        trail->emitting = false;
    }
    // Also guards the division by speed below; returning here means no timer is started.
    if (speed <= 0.0f) {
        engine::Debug::LogError("Projectile '" + gameObject().name() + "': speed must be above 0, no flight");
        bulletVelocity = engine::Vector3::zero();
        gameObject().SetActive(false);
        return;
    }
    bulletVelocity = transform().forward() * speed;
    // Range 100 at speed 50 gives 2 seconds.
    lifeTime = range / speed;
    StartLifetime();
    // With or without a trail, in slow motion or not, the graphic shows after the delay.
    currentTrailTimer = StartCoroutine(ActivateTrail(TimeManager::inSlowMo ? trailInSlowMoDelay : trailDelay));
}

void Projectile::OnDisable()
{
    StopAllCoroutines();
    // Reset by hand, because a stopped ActivateTrail does not reach its own last line.
    isActivateTrailRunning = false;
    SetTrailEmitting(false);
    HideGraphic();
}

void Projectile::SetTrailEmitting(bool emitting)
{
    if (engine::Trail* trail = trailRenderer.Get())
        trail->emitting = emitting;
}

void Projectile::HideGraphic()
{
    if (engine::GameObject* visible = graphic.Get())
        visible->SetActive(false);
}

void Projectile::StartLifetime()
{
    // The handle is kept so that StopBullet can cancel the running timer.
    currentDisableTimer = StartCoroutine(Lifetime());
}

engine::Coroutine Projectile::Lifetime()
{
    co_await engine::WaitForSeconds{lifeTime};
    HideGraphic();
    // Stops Update from flying the bullet, while the object stays active for tracerLifeTime so
    // that its trail can run out.
    isBeingDisable = true;
    bulletVelocity = engine::Vector3::zero();
    // The handle now follows the fade, so stopping currentDisableTimer cancels that instead.
    currentDisableTimer = StartCoroutine(FadeOut());
}

engine::Coroutine Projectile::FadeOut()
{
    co_await engine::WaitForSeconds{tracerLifeTime};
    // Reached after hits too, since EndFlight leaves the timer running; only a flight that hit
    // nothing reports a miss.
    if (!HitAnything())
        OnHitPos.Raise(false, transform().position());
    gameObject().SetActive(false);
}

engine::Coroutine Projectile::ActivateTrail(float delay)
{
    isActivateTrailRunning = true;
    co_await engine::WaitForSeconds{delay};
    // A stopped bullet gets no trail, but its graphic is still switched on below; Update hides it
    // again during slow motion.
    if (!isStopped)
        SetTrailEmitting(true);
    if (engine::GameObject* visible = graphic.Get())
        visible->SetActive(true);
    isActivateTrailRunning = false;
}

void Projectile::Update()
{
    if (hasHit || isBeingDisable)
        return;
    // Repeated each frame, as ActivateTrail may switch the graphic on after the stop.
    if (TimeManager::inSlowMo && isStopped) {
        SetTrailEmitting(false);
        HideGraphic();
    }
    Fly(time().deltaTime);
}

// Exactly predictionStepsPerFrame sub-steps: an integer count, not a float total.
void Projectile::Fly(float deltaTime)
{
    if (deltaTime <= 0.0f || !physics_)
        return; // time stopped: no ray
    // A setting of 0 or less still gives one step and avoids dividing by zero. A 0.02 s frame in 4
    // steps gives 0.005 s each.
    const int steps = std::max(1, predictionStepsPerFrame);
    const float stepTime = deltaTime / static_cast<float>(steps);
    const engine::Vector3 gravityStep = physics_->gravity() * (gravityModifier * stepTime);
    engine::QueryFilter filter;
    filter.layerMask = hitscanMask;
    engine::Vector3 p = transform().position();
    for (int i = 0; i < steps; ++i) {
        // Gravity is added before the move, so each ray follows the velocity the bullet travels
        // with in that sub-step.
        bulletVelocity += gravityStep;
        const engine::Vector3 travel = bulletVelocity * stepTime;
        const float length = travel.magnitude();
        // On a hit the position has already been set by the hit code, so p must not be written
        // over it. The frame's remaining sub-steps are dropped, even when the bullet flies on
        // after glass or a ricochet.
        if (length > 0.0f && CastSubStep(p, travel, length, filter))
            return;
        p += travel;
    }
    transform().SetPosition(p);
}

bool Projectile::CastSubStep(const engine::Vector3& origin, const engine::Vector3& travel, float length,
                             const engine::QueryFilter& filter)
{
    engine::RaycastHit hit;
    if (!CastStep(origin, travel, length, filter, hit))
        return false;
    // Set before OnHit, which uses the bullet's position when breaking props and may move the
    // bullet itself.
    transform().SetPosition(hit.point);
    OnHit(hit);
    return true;
}

// The nearest hit along one sub-step, leaving out the glass this flight already went through.
bool Projectile::CastStep(const engine::Vector3& origin, const engine::Vector3& travel, float length,
                          const engine::QueryFilter& filter, engine::RaycastHit& hit) const
{
    // With no glass behind it, the bullet needs only a single-hit query.
    if (passedGlassCount_ == 0)
        return physics_->Raycast(origin, travel, hit, length, filter);
    // One slot more than the glass that can be remembered, so that passed panes alone cannot fill
    // the buffer.
    std::array<engine::RaycastHit, kMaxPassedGlass + 1> hits;
    const int count = physics_->RaycastAll(origin, travel, hits, length, filter);
    for (int i = 0; i < count; ++i) {
        if (!HasPassed(hits[static_cast<size_t>(i)].collider)) {
            hit = hits[static_cast<size_t>(i)];
            return true;
        }
    }
    return false;
}

bool Projectile::HasPassed(const engine::Collider* collider) const
{
    // Ids are compared rather than stored pointers, so a pane destroyed since is not touched.
    for (int i = 0; i < passedGlassCount_; ++i)
        if (collider && passedGlass_[static_cast<size_t>(i)] == collider->id())
            return true;
    return false;
}

void Projectile::PassThrough(const engine::Collider* glass)
{
    // A null collider or a full list records nothing, which keeps the index inside the array.
    if (glass && passedGlassCount_ < kMaxPassedGlass)
        passedGlass_[static_cast<size_t>(passedGlassCount_++)] = glass->id();
}

void Projectile::OnHit(const engine::RaycastHit& hit)
{
    hitParticleIndex = defaultHitParticle;
    engine::GameObject& struck = *hit.gameObject;
    if (HealthObject* target = struck.GetComponentInParent<HealthObject>())
        HitHealthObject(*target, hit);
    else
        HitWithoutHealth(hit);
    // Must follow the damage step, which chooses hitParticleIndex.
    PlaceImpactEffects(hit);
    if (struck.CompareTag(glassTag)) {
        // Remembered because the next ray starts at this pane and could strike it again. Returning
        // without EndFlight leaves hasHit unset, so the flight goes on.
        PassThrough(hit.collider);
        return;
    }
    EndFlight();
}

void Projectile::HitHealthObject(HealthObject& target, const engine::RaycastHit& hit)
{
    const engine::Vector3 forward = transform().forward();
    const int layer = hit.gameObject->layer();
    if (layer == headLayer) {
        // Heads take the rounded value, the same number that DamageFeedBack shows.
        target.TakeDamage(static_cast<float>(HeadshotDamage()), forceMultiplier, forward);
        DamageFeedBack(hit.point, *hit.gameObject, true);
        hitParticleIndex = WorldItem::Blood;
        if (registerComboShot)
            OnHitInfo.Raise(kHeadHit, &target.gameObject());
    } else if (layer == shieldLayer || layer == bossShieldLayer) {
        // A shield takes no damage and raises no OnHitInfo, but OnHitPos below still counts it as
        // a hit.
        hitParticleIndex = WorldItem::ShieldSpark;
    } else {
        target.TakeDamage(damage, forceMultiplier, forward);
        DamageFeedBack(hit.point, *hit.gameObject, false);
        hitParticleIndex = WorldItem::Blood;
        if (registerComboShot)
            OnHitInfo.Raise(kBodyHit, &target.gameObject());
    }
    OnHitPos.Raise(true, hit.point);
}

void Projectile::HitWithoutHealth(const engine::RaycastHit& hit)
{
    // Breaking a prop raises no OnHitPos; any other surface does. OnHitInfo goes out for both,
    // with -1 and no target.
    if (IsPropLayer(hit.gameObject->layer()))
        BreakProp(hit);
    else
        OnHitPos.Raise(true, hit.point);
    if (registerComboShot)
        OnHitInfo.Raise(kHitWithoutHealth, nullptr);
}

bool Projectile::IsPropLayer(int layer) const
{
    return layer == destructibleLayer || layer == ressourceLayer || layer == secretLayer;
}

void Projectile::BreakProp(const engine::RaycastHit& hit)
{
    engine::GameObject& struck = *hit.gameObject;
    if (struck.CompareTag(glassTag)) {
        ShatterGlass(hit);
        // Makes PlaceImpactEffects return at once, so broken glass shows no impact effect from
        // here.
        hitParticleIndex = kNoEffect;
        return;
    }
    hitParticleIndex = defaultHitParticle;
    if (Destructible* prop = struck.GetComponentInParent<Destructible>())
        prop->DestroyObject(transform().position(), forceMultiplier);
}

void Projectile::ShatterGlass(const engine::RaycastHit& hit)
{
    if (GlassPane* pane = hit.gameObject->GetComponentInParent<GlassPane>())
        pane->Shatter(hit.point, transform().forward());
}

void Projectile::PlaceImpactEffects(const engine::RaycastHit& hit)
{
    if (hitParticleIndex == kNoEffect)
        return;
    PlaceWorldEffect(hitParticleIndex, hit.point, hit.normal);
    // Blood and shield sparks come alone; the default impact brings a second effect with it.
    if (hitParticleIndex == defaultHitParticle)
        PlaceWorldEffect(WorldItem::SecondImpact, hit.point, hit.normal);
}

void Projectile::PlaceWorldEffect(int poolIndex, const engine::Vector3& point, const engine::Vector3& facing)
{
    GameController* game = GameController::Current();
    ObjectPooler* pool = game ? game->WorldItemPool() : nullptr;
    if (engine::GameObject* effect = pool ? pool->GetPooledObject(poolIndex) : nullptr)
        SetParticlePosition(*effect, point, facing);
}

void Projectile::SetParticlePosition(engine::GameObject& effect, const engine::Vector3& point,
                                     const engine::Vector3& facing)
{
    effect.transform().SetPositionAndRotation(point, engine::Quaternion::LookRotation(facing));
    // The effect takes the bullet's scale, so a larger bullet leaves a larger impact.
    effect.transform().SetLocalScale(transform().localScale());
    effect.SetActive(true);
}

void Projectile::EndFlight()
{
    // A pending ActivateTrail would otherwise show the graphic of a bullet that has already hit.
    if (isActivateTrailRunning)
        StopCoroutine(currentTrailTimer);
    isActivateTrailRunning = false;
    HideGraphic();
    hasHit = true;
    bulletVelocity = engine::Vector3::zero();
}

int Projectile::HeadshotDamage() const
{
    // Damage 13 at a multiplier of 1.3 is 16.9 and becomes 17.
    return engine::Mathf::RoundToInt(damage * headshotMultiplier);
}

void Projectile::DamageFeedBack(const engine::Vector3& pPosition, engine::GameObject&, bool headshot)
{
    DamageManager* numbers = DamageManager::Instance();
    if (!numbers)
        return;
    const float shown = headshot ? static_cast<float>(HeadshotDamage()) : damage;
    numbers->DisplayDamagePopUp(pPosition, shown, headshot);
}

void Projectile::StopBullet(engine::GameObject* hitObject)
{
    // The event reaches every subscribed bullet, so each one picks out its own stop.
    if (hitObject != &gameObject())
        return;
    isStopped = true;
    // The old timer would end the flight before the added time is over.
    StopCoroutine(currentDisableTimer);
    // The new timer runs the whole sum from now: a lifeTime of 2 with 3 added, stopped after 1.5
    // s, ends 6.5 s after launch. OnEnable computes lifeTime afresh, so the addition does not
    // carry into the next flight.
    lifeTime += OnStopAddLifeTime;
    StartLifetime();
    if (engine::Trail* trail = trailRenderer.Get()) {
        trail->emitting = false;
        trail->Clear();
    }
}

} // namespace slowfire
