/*
 * Listens to five sources of hits on the player and shows one pooled arrow for each hit. Start
 * puts the pool's arrows under the HUD in advance. DisplayIndicator then takes an arrow, gives it
 * the hit position and the camera, and activates it; from there the arrow turns itself.
 */
#include "aiming/IncomingDamageIndicator.h"

#include "aiming/IncomingDamageArrow.h"
#include "core/ObjectPooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "signals/BossMeleeAttacksSignals.h"
#include "signals/EnemyProjectileSignals.h"
#include "weapons/AreaOfEffect.h"
#include "weapons/ExplosiveProjectile.h"
#include "weapons/MissileAirStrike.h"

namespace slowfire {

namespace {

constexpr int kArrowList = 0;

} // namespace

void IncomingDamageIndicator::OnEnable()
{
    subs_.Add(EnemyProjectileSignals::OnPlayerHit, this, &IncomingDamageIndicator::DisplayIndicator);
    subs_.Add(ExplosiveProjectile::OnPlayerHit, this, &IncomingDamageIndicator::DisplayIndicator);
    subs_.Add(AreaOfEffect::OnPlayerHit, this, &IncomingDamageIndicator::DisplayIndicator);
    subs_.Add(MissileAirStrike::OnPlayerHit, this, &IncomingDamageIndicator::DisplayIndicator);
    subs_.Add(BossMeleeAttacksSignals::OnPlayerHit, this, &IncomingDamageIndicator::DisplayIndicator);
}

// The arrows go under the HUD with the level's first frame, so a hit shown in the fight moves
// none into it. None is in use yet: each request hands out the next one.
void IncomingDamageIndicator::Start()
{
    ObjectPooler* pool = arrows.Get();
    engine::GameObject* hud = parent.Get();
    if (!pool || !hud)
        return;
    // One request per pooled object reaches them all only while none is active, so nothing may
    // show an arrow before this loop has run.
    for (int i = 0; i < pool->PoolSize(kArrowList); ++i)
        if (engine::GameObject* arrow = pool->GetPooledObject(kArrowList))
            arrow->transform().SetParent(&hud->transform(), false);
}

void IncomingDamageIndicator::DisplayIndicator(engine::Vector3 hitPos)
{
    engine::GameObject* arrow = TakeArrow();
    if (!arrow)
        return;
    // The origin and camera are set before activation, so the arrow's first Update already has
    // what it needs to turn.
    if (auto* pointer = arrow->GetComponent<IncomingDamageArrow>()) {
        pointer->hitOrigin = hitPos;
        pointer->cameraTransform = &gameObject();
    }
    // Passing false keeps the arrow's local placement instead of its world placement, so it lands
    // where its template puts it relative to the HUD.
    if (engine::GameObject* hud = parent.Get())
        arrow->transform().SetParent(&hud->transform(), false);
    arrow->SetActive(true);
}

engine::GameObject* IncomingDamageIndicator::TakeArrow()
{
    ObjectPooler* pool = arrows.Get();
    engine::GameObject* arrow = pool ? pool->GetPooledObject(kArrowList) : nullptr;
    if (!arrow && !reportedEmptyPool_)
        engine::Debug::LogWarning("IncomingDamageIndicator '" + gameObject().name() +
                                  "': no free arrow in the pool, a hit is not shown");
    // A successful request clears the flag, so the warning comes once per run of failed requests,
    // not once per hit.
    reportedEmptyPool_ = !arrow;
    return arrow;
}

} // namespace slowfire
