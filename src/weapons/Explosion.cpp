/*
 * Works out who a blast hurts and how much. Apply collects the colliders in the outer radius,
 * drops the skipped layers, then sends those under a health object to Damage and the rest to
 * Break. Damage asks Reaches whether the blast gets through, takes the amounts from At and pushes
 * away from the centre. The blast itself stays unchanged throughout; the targets already hurt are
 * kept in a Reach that lives for one Apply call.
 */
#include "weapons/Explosion.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "weapons/Projectile.h"
#include "world/Destructible.h"
#include "world/GlassPane.h"
#include "world/HealthObject.h"

#include <algorithm>

namespace slowfire {

namespace {

constexpr int kMaxColliders = 256;
constexpr int kMaxTargets = 64;
constexpr int kMaxRayHits = 16;
constexpr float kSurfaceOffset = 0.05f; // metres off the surface the blast sits on
constexpr float kDestructibleForceFactor = 1.5f;

} // namespace

// The health objects one blast has damaged so far.
struct Explosion::Reach {
    std::array<engine::ObjectId, kMaxTargets> damaged{};
    int count = 0;

    bool Contains(engine::ObjectId id) const
    {
        // Only the first count entries are searched; the rest still hold default ids.
        return std::find(damaged.begin(), damaged.begin() + count, id) != damaged.begin() + count;
    }
    void Add(engine::ObjectId id)
    {
        if (count < kMaxTargets)
            damaged[static_cast<size_t>(count++)] = id;
    }
};

// The surface normal, player layer, event and origin keep their defaults, so a caller that needs
// them sets them before Apply. glassTag is only a view, so the tag's text must outlive the blast.
Explosion Explosion::OfBullet(const Projectile& bullet, Source source, float explosionRadius,
                              float maxSplashDamageRadius, engine::LayerMask explosiveLayerMask)
{
    Explosion blast;
    blast.source = source;
    blast.centre = bullet.transform().position();
    blast.damage = bullet.damage;
    blast.forceMultiplier = bullet.forceMultiplier;
    blast.explosionRadius = explosionRadius;
    blast.maxSplashDamageRadius = maxSplashDamageRadius;
    blast.reachMask = bullet.hitscanMask;
    blast.explosiveLayerMask = explosiveLayerMask;
    blast.skippedLayers = {bullet.bossShieldLayer, bullet.shieldLayer, bullet.headLayer};
    blast.glassTag = bullet.glassTag;
    return blast;
}

// With damage 100 and radii 5 and 25, a distance of 4 deals 100, and 15 gives a falloff of 100 -
// 60 = 40, so 40 damage and 0.4 of the force. The inner edge is a step: at exactly 5 the falloff
// is already 80.
Explosion::Falloff Explosion::At(float distance) const
{
    if (distance < explosionRadius)
        return {damage, forceMultiplier};
    const float falloff = maxSplashDamageRadius > 0.0f ? 100.0f - distance * 100.0f / maxSplashDamageRadius : 0.0f;
    int dealt = engine::Mathf::RoundToInt(damage * falloff / 100.0f);
    // The distance runs to the health object's own position, which can lie outside the radius
    // although its collider is inside. At 30 of 25 the falloff is -20, so 100 damage would become
    // -20.
    if (dealt < 0)
        dealt = 1;
    return {static_cast<float>(dealt), std::max(falloff, 0.0f) * forceMultiplier / 100.0f};
}

// From the last collider found to the first.
int Explosion::Apply(engine::PhysicsWorld& physics) const
{
    std::array<engine::Collider*, kMaxColliders> colliders{};
    engine::QueryFilter filter;
    filter.layerMask = reachMask;
    const int found = physics.OverlapSphere(centre, maxSplashDamageRadius, colliders, filter);
    Reach reach;
    for (int i = found - 1; i >= 0; --i) {
        engine::Collider& collider = *colliders[static_cast<size_t>(i)];
        if (Skips(collider.gameObject().layer()))
            continue;
        HealthObject* target = collider.gameObject().GetComponentInParent<HealthObject>();
        if (!target) {
            // Glass and props need no clear line and are handled for each collider found.
            Break(collider);
            continue;
        }
        // Only a target that was really damaged is recorded, so when one of its colliders is
        // blocked the next one still gets its own try.
        if (!reach.Contains(target->id()) && Damage(physics, collider, *target))
            reach.Add(target->id());
    }
    return reach.count;
}

bool Explosion::Skips(int layer) const
{
    return std::find(skippedLayers.begin(), skippedLayers.end(), layer) != skippedLayers.end();
}

bool Explosion::Damage(engine::PhysicsWorld& physics, engine::Collider& collider, HealthObject& target) const
{
    // Measured to the health object, not the collider, so the damage does not depend on which of
    // its colliders is reached first.
    const float distance = engine::Vector3::Distance(target.transform().position(), centre);
    engine::Vector3 pushPoint = collider.transform().position();
    if (!Reaches(physics, collider, distance, pushPoint))
        return false;
    const Falloff dealt = At(distance);
    const engine::Vector3 push = source == Source::AirStrike ? engine::Vector3::zero() : pushPoint - centre;
    target.TakeDamage(dealt.damage, dealt.force, push);
    if (onPlayerHit && target.gameObject().layer() == playerLayer)
        onPlayerHit->Raise(originPos);
    return true;
}

// Bullets and air strikes need a clear line to the collider; a grenade's ray (as long as the
// zone the target is in) must meet it, and pushes from where it does.
bool Explosion::Reaches(engine::PhysicsWorld& physics, const engine::Collider& collider, float distance,
                        engine::Vector3& pushPoint) const
{
    const engine::Vector3 from = RayOrigin();
    const engine::Vector3 towards = collider.transform().position() - from;
    engine::QueryFilter filter;
    if (source != Source::Grenade) {
        // The collider's own layer is taken out of the mask, or the target would block the ray
        // meant for it. Other objects on that layer do not block either.
        filter.layerMask = explosiveLayerMask.value & ~engine::LayerMask::Of(collider.gameObject().layer()).value;
        engine::RaycastHit blocker;
        // A collider right at the ray's start counts as reached, as there is no direction to cast
        // in.
        return towards.magnitude() <= 0.0f || !physics.Raycast(from, towards, blocker, towards.magnitude(), filter);
    }
    filter.layerMask = explosiveLayerMask;
    std::array<engine::RaycastHit, kMaxRayHits> hits;
    const float length = distance < explosionRadius ? explosionRadius : maxSplashDamageRadius;
    const int count = physics.RaycastAll(from, towards, hits, length, filter);
    for (int i = 0; i < count; ++i) {
        // Any place in the list will do: what the ray meets before the collider does not stop a
        // grenade's blast.
        if (hits[static_cast<size_t>(i)].collider == &collider) {
            pushPoint = hits[static_cast<size_t>(i)].point;
            return true;
        }
    }
    return false;
}

void Explosion::Break(engine::Collider& collider) const
{
    engine::GameObject& struck = collider.gameObject();
    if (!glassTag.empty() && struck.CompareTag(glassTag)) {
        if (GlassPane* pane = struck.GetComponentInParent<GlassPane>())
            pane->Shatter(centre, struck.transform().position() - centre);
        // Tagged glass ends here even without a pane, so it is never tried as a prop.
        return;
    }
    // Props get the same force at any distance: a multiplier of 10 gives 15.
    if (Destructible* prop = struck.GetComponentInParent<Destructible>())
        prop->DestroyObject(centre, forceMultiplier * kDestructibleForceFactor);
}

engine::Vector3 Explosion::RayOrigin() const
{
    return centre + surfaceNormal * kSurfaceOffset;
}

} // namespace slowfire
