/*
 * Replaces the single-hit sub-step of the base flight with one that goes through several hits in a
 * row. Pierce decides for each hit whether it is new, what it does and whether the flight ends;
 * Strike deals with health and shields. The list of struck ids and pierceCount belong to one
 * flight and are cleared on enable.
 */
#include "weapons/PiercingProjectile.h"

#include "core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "time/TimeManager.h"
#include "world/Destructible.h"
#include "world/HealthObject.h"

#include <algorithm>

namespace slowfire {

namespace {
constexpr int kMaxHitsPerStep = 8;
}

void PiercingProjectile::OnEnable()
{
    // A reused bullet would otherwise skip whatever its last flight struck.
    pierceCount = 0;
    struckCount_ = 0;
    Projectile::OnEnable();
}

// In slow motion the trail shows at once and the graphic never does.
void PiercingProjectile::Update()
{
    // Tested here as well as in the base, since the trail step below runs before the base's own
    // test.
    if (hasHit || isBeingDisable)
        return;
    if (TimeManager::inSlowMo && isActivateTrailRunning) {
        if (!isStopped)
            SetTrailEmitting(true);
        // Stopped before its delay runs out, because the coroutine would go on to show the
        // graphic.
        StopCoroutine(currentTrailTimer);
        isActivateTrailRunning = false;
    }
    Projectile::Update();
}

bool PiercingProjectile::CastSubStep(const engine::Vector3& origin, const engine::Vector3& travel, float length,
                                     const engine::QueryFilter& filter)
{
    std::array<engine::RaycastHit, kMaxHitsPerStep> hits;
    // At most eight hits are looked at per sub-step, in the order the query returns them.
    const int count = physics()->RaycastAll(origin, travel, hits, length, filter);
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
        if (Pierce(hit)) {
            transform().SetPosition(hit.point);
            return true;
        }
    }
    // Nothing ended the flight, so Fly carries the bullet over the full sub-step.
    return false;
}

// A ragdoll's many colliders, or a head behind its body, count as one thing struck.
bool PiercingProjectile::Pierce(const engine::RaycastHit& hit)
{
    HealthObject* target = hit.gameObject->GetComponentInParent<HealthObject>();
    const engine::ObjectId id = target ? target->id() : hit.collider->id();
    if (StruckBefore(id))
        return false;
    if (struckCount_ < kMaxStruck)
        struck_[static_cast<size_t>(struckCount_++)] = id;
    hitParticleIndex = defaultHitParticle;
    if (target) {
        Strike(*target, hit);
    } else if (IsPropLayer(hit.gameObject->layer())) {
        if (Destructible* prop = hit.gameObject->GetComponentInParent<Destructible>())
            prop->DestroyObject(transform().position(), forceMultiplier);
    }
    pierceCount += 1;
    PlaceImpactEffects(hit);
    // With a piercingPower of 3, the third new thing stops the bullet. Strike may already have
    // stopped it at a shield, hence the hasHit test.
    if (pierceCount >= piercingPower && !hasHit)
        Stop();
    return hasHit;
}

void PiercingProjectile::Strike(HealthObject& target, const engine::RaycastHit& hit)
{
    const int layer = hit.gameObject->layer();
    if (layer == shieldLayer || layer == bossShieldLayer) {
        Stop();
        hitParticleIndex = WorldItem::ShieldSpark;
        return;
    }
    const bool head = layer == headLayer;
    // Not rounded: damage 12 at a multiplier of 1.3 deals 15.6, while the pop-up goes through
    // HeadshotDamage and gets 16.
    target.TakeDamage(head ? damage * headshotMultiplier : damage, forceMultiplier, transform().forward());
    DamageFeedBack(hit.point, *hit.gameObject, head);
    hitParticleIndex = WorldItem::Blood;
}

void PiercingProjectile::Stop()
{
    StopLifetime();
    bulletVelocity = engine::Vector3::zero();
    hasHit = true;
    gameObject().SetActive(false);
}

bool PiercingProjectile::StruckBefore(engine::ObjectId id) const
{
    // Only the first struckCount_ entries count; ids left from earlier flights lie beyond them.
    return std::find(struck_.begin(), struck_.begin() + struckCount_, id) != struck_.begin() + struckCount_;
}

} // namespace slowfire
