/*
 * Carries an enemy from its spawn through hits to its death and removal, and lends it a health bar
 * while it is targeted. Start announces the behaviour tree; a death stops that tree, shows a
 * ragdoll or a death animation, announces the despawn and destroys the object after deathDelay.
 * Death also counts challenges, plays the kill sound and raises OnKilled, which killByCommand
 * leaves out. Hits store their force before the base class handles the damage, because the ragdoll
 * reads it later.
 */
#include "enemies/EnemyHealth.h"

#include "audio/AudioManager.h"
#include "core/GameController.h"
#include "core/GameEvent.h"
#include "signals/DailyChallengesSignals.h"
#include "signals/TimeManagerSignals.h"
#include "ui/HealthBar.h"
#include "weapons/ProjectileForceRagdollPart.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"

namespace slowfire {

namespace {

constexpr const char* kHitState = "Hit";
constexpr const char* kSlowMoKill = "slowMoKill";
// A shorter direction counts as none, since normalising a vector of almost no length gives no
// usable direction.
constexpr float kMinForceDirection = 1e-5f;

// The object's tree while it is being destroyed, when lookups no longer see its components.
engine::BehaviorTree* TreeOf(const engine::GameObject& object)
{
    for (const auto& component : object.components())
        if (auto* tree = dynamic_cast<engine::BehaviorTree*>(component.get()))
            return tree;
    return nullptr;
}

void SetLayerOfAll(engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children())
        SetLayerOfAll(child->gameObject(), layer);
}

engine::Vector3 Scaled(const engine::Vector3& v, const engine::Vector3& scale)
{
    return {v.x * scale.x, v.y * scale.y, v.z * scale.z};
}

} // namespace

// The ragdoll waits inactive for the death; its bodies are made with the enemy.
void EnemyHealth::Awake()
{
    if (engine::GameObject* body = ragdoll.Get())
        world().Prepare(*body);
}

void EnemyHealth::Start()
{
    HealthObject::Start();
    anim_ = GetComponentInChildren<engine::Animator>();
    if (engine::GameObject* body = ragdoll.Get())
        SetLayerOfAll(*body, ragdollLayer);
    ShowGraphics(true);
    bt = GetComponent<engine::BehaviorTree>();
    // Must follow the assignment of bt: the crowd's AddEnemy runs an activation pass at once,
    // which may start or stop this tree.
    if (engine::BehaviorTree* tree = bt.Get())
        OnSpawn.Raise(tree);
}

void EnemyHealth::OnDisable()
{
    // Gives the bar back, so a disabled enemy does not keep one on screen.
    NotTargteted();
}

void EnemyHealth::OnDestroy()
{
    // Covers enemies removed without dying; after a death it repeats the despawn, which the crowd
    // ignores.
    if (engine::BehaviorTree* tree = TreeOf(gameObject()))
        OnDespawn.Raise(tree);
}

void EnemyHealth::TakeDamage(float pDamage, float forceMultiplierParam, const engine::Vector3& forceDirectionParam)
{
    // A corpse takes no hits: a "Hit" now would cut the death animation short.
    if (isDead)
        return;
    // Played before the base call, so that a death resulting from this damage starts its own
    // animation last. Bosses do not flinch.
    if (engine::Animator* animator = anim_.Get(); animator && !isBoss)
        animator->Play(kHitState, 0);
    forceMultiplier = forceMultiplierParam;
    forceDirection = forceDirectionParam;
    HealthObject::TakeDamage(pDamage, forceMultiplierParam, forceDirectionParam);
    OnTakenHit.Raise();
}

void EnemyHealth::Death()
{
    StopBehaviour();
    PlayDeathAnimation();
    CountChallenges();
    if (GameController* game = GameController::Current())
        game->PlayKillSound();
    AnnounceDeath();
    OnKilled.Raise(*this);
    world().Destroy(&gameObject(), deathDelay);
}

void EnemyHealth::killByCommand()
{
    if (isDead)
        return;
    // Set before the announcements, so a listener that calls back into killByCommand or TakeDamage
    // is turned away.
    isDead = true;
    StopBehaviour();
    PlayDeathAnimation();
    AnnounceDeath();
    world().Destroy(&gameObject(), deathDelay);
}

void EnemyHealth::StopBehaviour()
{
    if (engine::BehaviorTree* tree = bt.Get())
        tree->DisableBehavior();
}

// The crowd forgets the enemy now, not when the corpse goes.
void EnemyHealth::AnnounceDeath()
{
    OnDeath.Invoke();
    if (triggerWave)
        triggerWave->Raise();
    if (engine::BehaviorTree* tree = bt.Get())
        OnDespawn.Raise(tree);
}

void EnemyHealth::CountChallenges()
{
    if (!challengeActionId.empty())
        DailyChallengesSignals::Action(challengeActionId, 1);
    // Independent of the action above: one kill in slow motion can count for both.
    if (TimeManagerSignals::inSlowMo)
        DailyChallengesSignals::Action(kSlowMoKill, 1);
}

void EnemyHealth::PlayDeathAnimation()
{
    // A ragdoll replaces both the death state and the explosion.
    if (engine::GameObject* body = ragdoll.Get()) {
        FallAsRagdoll(*body);
        return;
    }
    if (engine::Animator* animator = anim_.Get())
        animator->Play(DEATH_STATE_NAME, 0, 0.0f);
    // The delay has to end before deathDelay does, or the enemy is gone before it explodes.
    if (deathParticle)
        Invoke(&EnemyHealth::Explode, deathParticleDelay);
}

void EnemyHealth::FallAsRagdoll(engine::GameObject& body)
{
    body.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    // Once detached, the ragdoll is not destroyed with the enemy and stays visible when the
    // graphics are hidden below.
    body.transform().SetParent(nullptr, true);
    body.SetActive(true);
    const engine::Vector3 direction =
        forceDirection.magnitude() < kMinForceDirection ? engine::Vector3::zero() : forceDirection.normalized();
    // The product is written back to the field, so this relies on one fall per enemy. A force of
    // (10, 5, 10) with multiplier 2 becomes (20, 10, 20), and direction (0.6, 0, 0.8) then gives
    // an impulse of (12, 0, 16).
    projectileForce = projectileForce * forceMultiplier;
    const auto* part = body.GetComponentInChildren<ProjectileForceRagdollPart>();
    if (engine::Rigidbody* pushed = part ? part->AffectedPart.Get() : nullptr)
        pushed->AddForce(Scaled(direction, projectileForce), engine::ForceMode::Impulse);
    ShowGraphics(false);
}

void EnemyHealth::Explode()
{
    if (engine::ParticleEffect* burst = deathParticle.Get())
        burst->Play();
    ShowGraphics(false);
    if (AudioManager* audio = AudioManager::Instance(); audio && !deathExplosionSound.empty())
        audio->Play(deathExplosionSound, deathExplosionSoundSource.Get(), false, false);
}

void EnemyHealth::ShowGraphics(bool shown)
{
    if (engine::GameObject* body = graphics.Get())
        body->SetActive(shown);
}

// A second call while targeted keeps the bar it has; no answer or no free bar shows none.
void EnemyHealth::Targeted(int targetIndex)
{
    HealthBar* healthBar = bar.Get();
    if (!healthBar)
        healthBar = OnRequestHealthBar.Raise(targetIndex);
    if (!healthBar)
        return;
    bar = healthBar;
    // The bar receives pointers to this enemy and its updateHealth, so it must be released through
    // NotTargteted before the enemy goes.
    healthBar->InitializeHealthBar(this, &updateHealth, maxHealth);
    healthBar->ResetBar();
    healthBar->gameObject().SetActive(true);
    healthBar->EnableHealthBar(aimingPoint ? aimingPoint.Get() : &gameObject());
    UpdateHealthDisplay(0.0f);
}

void EnemyHealth::NotTargteted()
{
    HealthBar* healthBar = bar.Get();
    if (!healthBar)
        return;
    healthBar->DisableEvent();
    healthBar->DisableHealthBar();
    healthBar->gameObject().SetActive(false);
    // Makes a repeated call do nothing and lets the next Targeted request a bar again.
    bar.Reset();
}

} // namespace slowfire
