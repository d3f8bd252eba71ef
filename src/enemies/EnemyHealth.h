#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "aiming/EnemyTarget.h"

#include <string>

namespace engine {
class Animator;
class AudioSource;
class BehaviorTree;
class GameObject;
class ParticleEffect;
}

namespace slowfire {

class GameEvent;
class HealthBar;

// An enemy's health: it plays the hit reaction, and at death stops the enemy's tree, falls as
// a ragdoll pushed by the last hit (or plays its death animation and burst), counts the daily
// challenges, sounds the kill, runs the designer's death callbacks, tells its wave and the
// crowd controller, and is removed deathDelay scaled seconds later. It announces its tree to
// the crowd controller on its first frame, and shows a pooled health bar while targeted.
class EnemyHealth : public EnemyTarget {
public:
    engine::Handle<engine::GameObject> aimingPoint; // where the bar shows and the player aims
    bool isBoss = false;                            // a boss plays no hit reaction
    engine::Handle<engine::GameObject> ragdoll;     // optional: falls in the enemy's place
    engine::Handle<engine::GameObject> graphics;    // the visible body, hidden at death
    int ragdollLayer = 15;
    engine::Vector3 projectileForce{1.0f, 1.0f, 1.0f}; // per-axis scale of the death impulse
    std::string challengeActionId;                      // counted on death; "" none
    float deathDelay = 3.0f;                            // scaled seconds from death to removal
    engine::Handle<engine::ParticleEffect> deathParticle; // without a ragdoll, after deathParticleDelay
    float deathParticleDelay = 0.0f;
    std::string deathExplosionSound;
    engine::Handle<engine::AudioSource> deathExplosionSoundSource;
    engine::CallbackList OnDeath; // designer-wired, run once when the enemy dies
    GameEvent* triggerWave = nullptr; // raised on death: the wave this enemy belongs to counts it
    std::string DEATH_STATE_NAME = "DeathMOD";

    float forceMultiplier = 0.0f; // of the last hit
    engine::Vector3 forceDirection;
    engine::Handle<engine::BehaviorTree> bt; // this enemy's tree, found on the first frame

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        HealthObject::Reflect(v);
        v.Field("aimingPoint", aimingPoint);
        v.Field("isBoss", isBoss);
        v.Field("ragdoll", ragdoll);
        v.Field("graphics", graphics);
        v.Field("ragdollLayer", ragdollLayer, {0, 31});
        v.Field("projectileForce", projectileForce);
        v.Field("challengeActionId", challengeActionId);
        v.Field("deathDelay", deathDelay);
        v.Field("deathParticle", deathParticle);
        v.Field("deathParticleDelay", deathParticleDelay);
        v.Field("deathExplosionSound", deathExplosionSound);
        v.Field("deathExplosionSoundSource", deathExplosionSoundSource);
        v.Field("OnDeath", OnDeath);
        v.Field("triggerWave", triggerWave);
        v.Field("DEATH_STATE_NAME", DEATH_STATE_NAME);
    }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A living enemy plays "Hit" (a boss does not), remembers the push and takes the damage;
    // the dead ignore hits.
    void TakeDamage(float pDamage, float forceMultiplierParam, const engine::Vector3& forceDirection) override;

    // Dies at once without counting the kill, as when the player's revive clears the level.
    void killByCommand();
    void Death() override;

    void Targeted(int targetIndex) override;
    void NotTargteted() override;

    // Raised after every hit taken while alive.
    engine::Event<> OnTakenHit;

    // A free pooled bar for a slot; none when no bar pool answers or none is free.
    static inline engine::EventWithResult<HealthBar*, int> OnRequestHealthBar{nullptr};
    // The enemy's tree, when it starts and when it dies or goes: the crowd controller tracks it.
    static inline engine::Event<engine::BehaviorTree*> OnSpawn;
    static inline engine::Event<engine::BehaviorTree*> OnDespawn;
    // An enemy the player killed (not one swept away by a revive).
    static inline engine::Event<const EnemyHealth&> OnKilled;

private:
    void StopBehaviour();
    void PlayDeathAnimation();
    void FallAsRagdoll(engine::GameObject& body);
    void Explode();
    void CountChallenges();
    void AnnounceDeath();
    void ShowGraphics(bool shown);

    engine::Handle<engine::Animator> anim_;
};

} // namespace slowfire
