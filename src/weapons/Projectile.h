#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "signals/ProjectileSignals.h"
#include "time/StoppableBullet.h"

#include <array>
#include <string>

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
class PhysicsWorld;
class Trail;
struct QueryFilter;
struct RaycastHit;
}

namespace slowfire {

class HealthObject;

// A pooled bullet. It flies under gravity in sub-steps of ray casts over scaled time (so it
// slows in slow motion and stands still while time is stopped), damages the HealthObject it
// strikes, places an impact effect from the world pool and reports the hit through OnHitInfo
// and OnHitPos. Its life ends after range / speed scaled seconds, and it is deactivated
// (back to its pool) tracerLifeTime later.
// Cost: at most predictionStepsPerFrame ray casts per frame, nothing allocated.
class Projectile : public engine::Component, public StoppableBullet, public ProjectileSignals {
public:
    // Set by the firing gun before activation.
    float damage = 25.0f;
    float speed = 100.0f; // world units per second
    float gravityModifier = 1.0f;
    float forceMultiplier = 1.0f;
    float range = 50.0f; // flight distance that sets the lifetime

    int predictionStepsPerFrame = 6;
    float tracerLifeTime = 1.0f;     // seconds between fading out and deactivation
    float OnStopAddLifeTime = 10.0f; // seconds added when the bullet-stop field stops it
    float trailDelay = 0.01f;
    float trailInSlowMoDelay = 0.01f;
    int defaultHitParticle = 0; // world-pool index of the surface impact
    engine::LayerMask hitscanMask = engine::LayerMask::DefaultRaycastLayers(); // layers the flight ray can hit
    int headLayer = 0;
    float headshotMultiplier = 2.0f;
    int shieldLayer = 0;
    int bossShieldLayer = 23;
    int destructibleLayer = 0;
    int secretLayer = 0;
    int ressourceLayer = 0;
    std::string glassTag = "Brittlepane";
    bool registerComboShot = true; // report hits through OnHitInfo
    engine::Handle<engine::GameObject> graphic;    // the visible bullet
    engine::Handle<engine::Trail> trailRenderer;   // optional
    engine::Handle<engine::BoxCollider> boxCollider; // catch volume of enemy bullets

    // State of the current flight.
    engine::Vector3 bulletVelocity;
    float lifeTime = 0.0f;
    int hitParticleIndex = 0; // effect of the current hit; -1 = none
    engine::Handle<engine::GameObject> _shotFrom;
    bool hasHit = false;
    bool isStopped = false;
    bool isBeingDisable = false;
    bool InSlowMode = false;
    bool initializeEvent = false;
    bool isActivateTrailRunning = false;
    engine::CoroutineHandle currentTrailTimer;
    engine::CoroutineHandle currentDisableTimer;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    virtual void OnHit(const engine::RaycastHit& hit);
    virtual engine::Coroutine FadeOut();
    virtual void SetParticlePosition(engine::GameObject& effect, const engine::Vector3& point,
                                     const engine::Vector3& facing);
    virtual void DamageFeedBack(const engine::Vector3& pPosition, engine::GameObject& pHitObject, bool headshot);
    virtual void ActivateHitBox() { InSlowMode = true; }
    virtual void DeactivateHitbox() { InSlowMode = false; }

    // Answer to the bullet-stop field: stops only when 'hitObject' is this bullet.
    void StopBullet(engine::GameObject* hitObject);

    bool IsStopped() const override { return isStopped; }
    engine::GameObject* ShotFrom() const { return _shotFrom.Get(); }
    void SetShotFrom(engine::GameObject* shooter) { _shotFrom = shooter; }

    template <class Visitor>
    void Reflect(Visitor& v);

protected:
    static constexpr int kNoEffect = -1;

    int HeadshotDamage() const;
    // The flight is over: the graphic hidden, no trail to come, standing still.
    void EndFlight();
    void StopLifetime() { StopCoroutine(currentDisableTimer); }
    void SetTrailEmitting(bool emitting);
    void HideGraphic();
    // One sub-step's ray from 'origin' along 'travel': true when the flight of this frame ends
    // there (the bullet is then moved to where it ended).
    virtual bool CastSubStep(const engine::Vector3& origin, const engine::Vector3& travel, float length,
                             const engine::QueryFilter& filter);
    // Whether the fade-out is free of a miss report.
    virtual bool HitAnything() const { return hasHit; }
    // A head, shield or body hit: damage, its number and effect index, OnHitInfo and OnHitPos.
    void HitHealthObject(HealthObject& target, const engine::RaycastHit& hit);
    // Destructible, secret and resource props: glass shatters (no effect), anything else breaks.
    bool IsPropLayer(int layer) const;
    void BreakProp(const engine::RaycastHit& hit);
    void PassThrough(const engine::Collider* glass);
    void PlaceImpactEffects(const engine::RaycastHit& hit);
    // The world-pool effect 'poolIndex' at 'point', facing 'facing', at the bullet's scale; none
    // when the pool has none free.
    void PlaceWorldEffect(int poolIndex, const engine::Vector3& point, const engine::Vector3& facing);
    engine::PhysicsWorld* physics() const { return physics_; }

private:
    void StartLifetime();
    engine::Coroutine Lifetime();
    engine::Coroutine ActivateTrail(float delay);
    void Fly(float deltaTime);
    bool CastStep(const engine::Vector3& origin, const engine::Vector3& travel, float length,
                  const engine::QueryFilter& filter, engine::RaycastHit& hit) const;
    bool HasPassed(const engine::Collider* collider) const;
    void ShatterGlass(const engine::RaycastHit& hit);
    void HitWithoutHealth(const engine::RaycastHit& hit);

    engine::PhysicsWorld* physics_ = nullptr; // the world's physics, taken when enabled
    // Glass panes this flight went through: later rays leave them out.
    static constexpr int kMaxPassedGlass = 4;
    std::array<engine::ObjectId, kMaxPassedGlass> passedGlass_{};
    int passedGlassCount_ = 0;
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

template <class Visitor>
void Projectile::Reflect(Visitor& v)
{
    v.Field("damage", damage);
    v.Field("speed", speed);
    v.Field("gravityModifier", gravityModifier);
    v.Field("forceMultiplier", forceMultiplier);
    v.Field("range", range);
    v.Field("predictionStepsPerFrame", predictionStepsPerFrame, {1, 16});
    v.Field("tracerLifeTime", tracerLifeTime);
    v.Field("OnStopAddLifeTime", OnStopAddLifeTime);
    v.Field("trailDelay", trailDelay);
    v.Field("trailInSlowMoDelay", trailInSlowMoDelay);
    v.Field("defaultHitParticle", defaultHitParticle);
    v.Field("hitscanMask", hitscanMask.value);
    v.Field("headLayer", headLayer);
    v.Field("headshotMultiplier", headshotMultiplier);
    v.Field("shieldLayer", shieldLayer);
    v.Field("bossShieldLayer", bossShieldLayer);
    v.Field("destructibleLayer", destructibleLayer);
    v.Field("secretLayer", secretLayer);
    v.Field("ressourceLayer", ressourceLayer);
    v.Field("glassTag", glassTag);
    v.Field("registerComboShot", registerComboShot);
    v.Field("graphic", graphic);
    v.Field("trailRenderer", trailRenderer);
    v.Field("boxCollider", boxCollider);
}

} // namespace slowfire
