/*
 * Simulates particles in a pool whose live ones fill the front, [0, count_). Simulate fits the
 * pool, ages and moves the live particles, then emits new ones, so a newborn is not moved until
 * the next step. Emission combines a burst per cycle with a steady rate, and both go through Emit,
 * which stops when the pool is full. Colliding particles are removed before their event is raised.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kGravity = 9.81f; // metres per second squared, down

} // namespace

void ParticleEffect::Awake() { FitPool(); }

// A changed maxParticles takes effect at the next step: one allocation, not one per frame.
void ParticleEffect::FitPool()
{
    const auto wanted = static_cast<size_t>(std::max(0, maxParticles));
    if (pool_.size() == wanted)
        return;
    pool_.resize(wanted);
    // Shrinking drops the particles past the new end, so the live count must follow.
    count_ = std::min(count_, static_cast<int>(wanted));
}

void ParticleEffect::OnEnable()
{
    // Disabling leaves playing_ and the pool as they were, so on enabling again Play returns at
    // once and the cycle goes on from where it stopped.
    RenderSystem::Ensure(world()).Add(*this);
    if (playOnAwake)
        Play();
}

void ParticleEffect::OnDisable()
{
    if (RenderSystem* system = world().GetSystem<RenderSystem>())
        system->Remove(*this);
}

void ParticleEffect::Play()
{
    if (playing_)
        return;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    // The first burst waits for the next step with time in it, so none appears while the clock
    // stands still.
    burstDue_ = true;
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::StopAndClear()
{
    Stop();
    Clear();
}

void ParticleEffect::Emit(int count)
{
    for (int i = 0; i < count && count_ < static_cast<int>(pool_.size()); ++i)
        EmitOne();
}

float ParticleEffect::FrameDelta() const
{
    return useUnscaledTime ? world().time.unscaledDeltaTime : world().time.deltaTime;
}

void ParticleEffect::Simulate(float deltaSeconds)
{
    if (deltaSeconds <= 0.0f)
        return;
    // Must come before Age, which holds references into the pool that a resize could invalidate.
    FitPool();
    Age(deltaSeconds);
    if (!playing_)
        return;
    if (burstDue_) {
        burstDue_ = false;
        Emit(burstCount);
    }
    const float cycle = std::max(duration, 1e-3f);
    // A one-shot effect emits only for what is left of its cycle, however long the step.
    const float emittingTime = loop ? deltaSeconds : std::min(deltaSeconds, cycle - cycleTime_);
    emitDebt_ += std::max(0.0f, emissionRate) * emittingTime;
    // Whole particles are emitted and the fraction carried over: at 10 a second and 0.016 s steps
    // the debt grows by 0.16, so the seventh step emits one and keeps 0.12.
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    cycleTime_ += deltaSeconds;
    if (cycleTime_ < cycle)
        return;
    if (!loop) {
        playing_ = false;
        // Held at the end, so time() reports the full cycle until Play resets it.
        cycleTime_ = cycle;
        return;
    }
    // A long step may cross several cycles, and each one crossed gets its opening burst.
    while (cycleTime_ >= cycle) {
        cycleTime_ -= cycle;
        Emit(burstCount);
    }
}

void ParticleEffect::EmitOne()
{
    Random& random = world().random;
    const float tilt = random.Range(0.0f, Mathf::Clamp(coneAngle, 0.0f, 180.0f)) * Mathf::Deg2Rad;
    const float turn = random.Range(0.0f, 2.0f * Mathf::PI);
    // A unit vector tilted off z and turned about it, so the speed is exactly startSpeed.
    const Vector3 local{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
    // Needs a free slot; Emit checks for one before each call.
    Particle& p = pool_[count_++];
    p.position = transform().position();
    p.velocity = transform().rotation() * local * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.age = 0.0f;
    p.lifetime = startLifetime;
}

void ParticleEffect::Age(float deltaSeconds)
{
    const Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
    const bool collides = collision;
    // Backwards: a dead particle's slot takes the last one, which has had its step already.
    // A collision handler may clear or emit, so the bound is read afresh.
    for (int i = count_ - 1; i >= 0; --i) {
        if (i >= count_)
            continue;
        Particle& p = pool_[i];
        p.age += deltaSeconds;
        if (p.age >= p.lifetime) {
            Kill(i);
            continue;
        }
        const Vector3 from = p.position;
        p.velocity += gravity * deltaSeconds;
        p.position += p.velocity * deltaSeconds;
        ParticleCollisionEvent hit;
        if (collides && Strikes(from, p.position, hit)) {
            // Copied before Kill, which overwrites the slot p refers to. The event comes last, so
            // handlers see a consistent pool.
            hit.velocity = p.velocity;
            Kill(i);
            OnParticleCollision.Raise(*this, hit);
        }
    }
}

bool ParticleEffect::Strikes(const Vector3& from, const Vector3& to, ParticleCollisionEvent& hit) const
{
    if (collisionQuery.IsAlive())
        return collisionQuery.Invoke(from, to, hit);
    RaycastHit found;
    // The cast turns -1 into a mask with every bit set.
    if (!Physics::Linecast(from, to, found, LayerMask(static_cast<uint32_t>(collisionLayers)),
                           QueryTriggerInteraction::Ignore))
        return false;
    hit.intersection = found.point;
    hit.normal = found.normal;
    hit.other = found.gameObject;
    return true;
}

void ParticleEffect::Kill(int index)
{
    // Constant time, but the order of live particles changes.
    pool_[index] = pool_[count_ - 1];
    --count_;
}

} // namespace engine
