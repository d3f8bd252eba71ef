/*
 * Turns missile particle collisions into explosions. OnEnable subscribes to the particle effect;
 * each collision then fills an Explosion from this component's settings and the impact, applies
 * it, and goes on to the sound and the visible blast. Those last two are optional: a missing
 * source, audio manager, pool or effect skips them and leaves the damage as it was.
 */
#include "weapons/MissileAirStrike.h"

#include "audio/AudioManager.h"
#include "core/GameController.h"
#include "core/ObjectPooler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleCollisionEvent.h"
#include "platform/render/ParticleEffect.h"
#include "weapons/Explosion.h"

namespace slowfire {

void MissileAirStrike::OnEnable()
{
    // Taken once per enable, so later blasts keep this origin even if the object moves.
    originPos = transform().position();
    engine::ParticleEffect* missiles = particleScript.Get();
    if (!missiles) {
        engine::Debug::LogWarning("MissileAirStrike '" + gameObject().name() + "': no particleScript, no missiles strike");
        return;
    }
    subs_.Add(*missiles, missiles->OnParticleCollision, this, &MissileAirStrike::OnMissileCollision);
}

void MissileAirStrike::OnMissileCollision(engine::ParticleEffect&, const engine::ParticleCollisionEvent& impact)
{
    Explosion blast;
    blast.source = Explosion::Source::AirStrike;
    blast.centre = impact.intersection;
    blast.surfaceNormal = impact.normal;
    blast.damage = damage;
    blast.forceMultiplier = forceMultiplier;
    blast.explosionRadius = explosionRadius;
    blast.maxSplashDamageRadius = maxSplashDamageRadius;
    blast.reachMask = explosiveLayerMask;
    blast.explosiveLayerMask = explosiveLayerMask;
    blast.playerLayer = playerLayer;
    // The event is static, so one subscription hears the strikes of every instance.
    blast.onPlayerHit = &OnPlayerHit;
    blast.originPos = originPos;
    blast.Apply(engine::PhysicsWorld::Ensure(world()));
    Sound(impact.intersection);
    ShowBlast(impact.intersection, impact.normal);
}

// The sources take turns, so one blast does not cut the last one's sound short.
void MissileAirStrike::Sound(const engine::Vector3& point)
{
    // Also keeps the modulo below from dividing by zero.
    if (sources.empty())
        return;
    // With three sources and a start at 0, the turns go 1, 2, 0. An empty entry still uses up its
    // turn, silently.
    sourceIndex = (sourceIndex + 1) % static_cast<int>(sources.size());
    engine::AudioSource* source = sources[static_cast<size_t>(sourceIndex)].Get();
    if (!source)
        return;
    source->transform().SetPosition(point);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayOneShot(soundName, source, false, false);
}

void MissileAirStrike::ShowBlast(const engine::Vector3& point, const engine::Vector3& normal)
{
    GameController* game = GameController::Current();
    // A negative blastEffect never reaches the pool as an index.
    ObjectPooler* pool = game && blastEffect >= 0 ? game->WorldItemPool() : nullptr;
    engine::GameObject* effect = pool ? pool->GetPooledObject(blastEffect) : nullptr;
    if (!effect)
        return;
    // Posed before it is activated, so that it does not appear at its previous place.
    effect->transform().SetPositionAndRotation(point, engine::Quaternion::LookRotation(normal));
    effect->SetActive(true);
}

} // namespace slowfire
