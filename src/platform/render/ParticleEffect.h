#pragma once
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/render/Particle.h"
#include "platform/render/ParticleCollisionEvent.h"

#include <span>
#include <vector>

namespace engine {

// A particle system simulated headless in a fixed pool (maxParticles, made when woken) for
// the app to draw. Emits from this object along its forward within a cone, for 'duration'
// seconds of scaled time (unscaled with useUnscaledTime), again and again when looping.
// With collision on, a particle that strikes a collider on collisionLayers (a line cast per
// particle per step, or the collisionQuery when one is set) dies and OnParticleCollision
// is raised.
class ParticleEffect : public Component {
public:
    float duration = 5.0f;      // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f; // seconds
    float startSpeed = 5.0f;    // metres per second
    float startSize = 1.0f;
    Color startColor = Color::white();
    float emissionRate = 10.0f; // particles per second
    int burstCount = 0;         // particles at the start of every cycle
    float coneAngle = 25.0f;    // degrees off forward
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    bool collision = false;
    int collisionLayers = -1; // bit mask of layers; -1 every layer
    bool useUnscaledTime = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("duration", duration);
        v.Field("loop", loop);
        v.Field("playOnAwake", playOnAwake);
        v.Field("startLifetime", startLifetime);
        v.Field("startSpeed", startSpeed);
        v.Field("startSize", startSize);
        v.Field("startColor", startColor);
        v.Field("emissionRate", emissionRate, {0.0f, 10000.0f});
        v.Field("burstCount", burstCount, {0, 10000});
        v.Field("coneAngle", coneAngle);
        v.Field("gravityModifier", gravityModifier);
        v.Field("maxParticles", maxParticles, {0, 10000});
        v.Field("collision", collision);
        v.Field("collisionLayers", collisionLayers);
        v.Field("useUnscaledTime", useUnscaledTime);
    }

    // From where a particle was to where it moves this step: true, with the hit filled in,
    // when something is in the way. Empty: the physics world's line cast.
    using CollisionQuery = Delegate<bool(const Vector3& from, const Vector3& to, ParticleCollisionEvent& hit)>;
    CollisionQuery collisionQuery;
    Event<ParticleEffect&, const ParticleCollisionEvent&> OnParticleCollision;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts a cycle (again from its start when stopped).
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void StopAndClear();
    void Clear() { count_ = 0; }
    // Emits 'count' particles now, playing or not (as many as the pool has room for).
    void Emit(int count);

    // Playing, or stopped with particles still alive.
    bool isPlaying() const { return playing_ || count_ > 0; }
    bool isEmitting() const { return playing_; }
    bool isStopped() const { return !isPlaying(); }
    float time() const { return cycleTime_; } // seconds into the current cycle
    int particleCount() const { return count_; }
    std::span<const Particle> particles() const { return {pool_.data(), static_cast<size_t>(count_)}; }

    // One step of the simulation (RenderSystem, after LateUpdate).
    void Simulate(float deltaSeconds);
    float FrameDelta() const;

private:
    void FitPool();
    void EmitOne();
    void Age(float deltaSeconds);
    void Kill(int index);
    bool Strikes(const Vector3& from, const Vector3& to, ParticleCollisionEvent& hit) const;

    std::vector<Particle> pool_; // live ones first: [0, count_)
    int count_ = 0;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f; // fractional particles owed to the emission rate
    bool playing_ = false;
    bool burstDue_ = false;
};

} // namespace engine
