/*
 * Plays the sound of the blow, collects the colliders in a sphere and damages the health objects
 * they belong to. The sound comes first and plays even if nothing is hit.
 */
#include "enemies/BossMeleeAttacks.h"

#include "enemies/BossEffect.h"
#include "enemies/EnemyHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>

namespace slowfire {

namespace {

// Sizes both the overlap buffer and the list of struck targets. A collider adds at most one
// target, so the second cannot outgrow the first.
constexpr int kMaxColliders = 32;

} // namespace

// A body with several colliders in the sphere (the player's head and body) takes one blow.
void BossMeleeAttacks::ScanForHits()
{
    PlayBossEffect(nullptr, meleeSound, meleeSoundSource.Get());
    const engine::GameObject* centre = pointOfImpact ? pointOfImpact.Get() : &gameObject();
    std::array<engine::Collider*, kMaxColliders> colliders{};
    engine::QueryFilter filter;
    filter.layerMask = hitMask;
    const int count = engine::PhysicsWorld::Ensure(world()).OverlapSphere(centre->transform().position(),
                                                                          radiusOfImpact, colliders, filter);
    std::array<const HealthObject*, kMaxColliders> struck{};
    int struckCount = 0;
    const engine::Vector3 originPos = transform().position();
    for (int i = 0; i < count; ++i) {
        // The search goes up through the parents, so colliders on different parts of a body lead
        // to the same health object.
        auto* target = colliders[static_cast<size_t>(i)]->gameObject().GetComponentInParent<HealthObject>();
        if (!target || target == bossHealthInfo.Get() ||
            std::find(struck.begin(), struck.begin() + struckCount, target) != struck.begin() + struckCount)
            continue;
        struck[static_cast<size_t>(struckCount++)] = target;
        target->TakeDamage(meleeDamage, meleeForce, engine::Vector3::zero());
        // The layer tested is that of the object carrying the health, not that of the collider
        // found.
        if (target->gameObject().layer() == playerLayer)
            OnPlayerHit.Raise(originPos);
    }
}

} // namespace slowfire
