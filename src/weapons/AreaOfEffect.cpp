/*
 * Applies a timed box blast in a number of forward sweeps. OnEnable resets the counters and takes
 * the end time from the particle's duration, so a re-enabled object starts afresh. Update then
 * sweeps at most once a frame while hitCounter is below hitFrames, and deactivates the object at
 * endTime. Sweep casts the box, drops repeated bodies with health and passes the rest to OnHit,
 * which deals damage or breaks props.
 */
#include "weapons/AreaOfEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ParticleEffect.h"
#include "world/Destructible.h"
#include "world/GlassPane.h"
#include "world/HealthObject.h"

#include <algorithm>
#include <array>

namespace slowfire {

namespace {
constexpr int kMaxSweepHits = 64;
}

void AreaOfEffect::OnEnable()
{
    currentRange = range;
    hitCounter = 0;
    startTime = time().time;
    const engine::ParticleEffect* effect = particle.Get();
    if (!effect)
        engine::Debug::LogWarning("AreaOfEffect '" + gameObject().name() + "': no particle, the area ends at once");
    // Without a particle endTime equals startTime, so the first Update ends the area before a
    // sweep.
    endTime = startTime + (effect ? effect->duration : 0.0f);
    originPos = transform().position();
}

void AreaOfEffect::Update()
{
    if (time().time >= endTime) {
        gameObject().SetActive(false);
        return;
    }
    const float deltaTime = time().deltaTime;
    if (hitCounter >= hitFrames || deltaTime <= 0.0f)
        return;
    if (hitCounter == 0)
        if (engine::ParticleEffect* effect = particle.Get())
            effect->Play();
    Sweep();
    // Grows after the sweep, so the first one uses range itself: with range 2, growth 10 and
    // frames of 0.02 s, the second reaches 2.2.
    currentRange += rangeGrowthRate * deltaTime;
    hitCounter += 1;
}

// A body with several colliders in the box is hit once a sweep.
void AreaOfEffect::Sweep()
{
    std::array<engine::RaycastHit, kMaxSweepHits> hits;
    std::array<engine::ObjectId, kMaxSweepHits> damaged{};
    int damagedCount = 0;
    engine::QueryFilter filter;
    filter.layerMask = hitLayer;
    const int count = engine::PhysicsWorld::Ensure(world()).BoxCastAll(
        transform().position(), halfExtentsBox, transform().forward(), hits, engine::Quaternion::identity(),
        currentRange, filter);
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
        if (HealthObject* target = hit.gameObject->GetComponentInParent<HealthObject>()) {
            // Hits without a HealthObject skip this check, so a prop with several colliders
            // reaches OnHit once for each collider hit.
            if (std::find(damaged.begin(), damaged.begin() + damagedCount, target->id()) != damaged.begin() + damagedCount)
                continue;
            // At most one id is stored per hit, so the array needs no more room than hits has.
            damaged[static_cast<size_t>(damagedCount++)] = target->id();
        }
        OnHit(hit);
    }
}

void AreaOfEffect::OnHit(const engine::RaycastHit& hit)
{
    engine::GameObject& struck = *hit.gameObject;
    // Health is looked for first: a body that has it is not treated as a prop, whatever its layer.
    if (HealthObject* target = struck.GetComponentInParent<HealthObject>()) {
        target->TakeDamage(damage, forceMulti, transform().forward());
        if (target->gameObject().layer() == playerLayer)
            OnPlayerHit.Raise(originPos);
        return;
    }
    if (struck.layer() != destructibleLayer)
        return;
    // Glass has to be on the destructible layer as well as carry the tag to get this far.
    if (struck.CompareTag(glassTag)) {
        if (GlassPane* pane = struck.GetComponentInParent<GlassPane>())
            pane->Shatter(hit.point, transform().forward());
    } else if (Destructible* prop = struck.GetComponentInParent<Destructible>()) {
        prop->DestroyObject(transform().position(), forceMulti);
    }
}

} // namespace slowfire
