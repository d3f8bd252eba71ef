#include "enemies/EnemyHealth.h"

#include "core/GameController.h"
#include "core/GameEvent.h"
#include "ui/HealthBar.h"
#include "platform/animation/Animator.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

namespace slowfire {

namespace {

constexpr const char* kHitState = "Hit";

// The object's tree while it is being destroyed, when lookups no longer see its components.
engine::BehaviorTree* TreeOf(const engine::GameObject& object)
{
    for (const auto& component : object.components())
        if (auto* tree = dynamic_cast<engine::BehaviorTree*>(component.get()))
            return tree;
    return nullptr;
}

} // namespace

void EnemyHealth::Start()
{
    HealthObject::Start();
    anim_ = GetComponentInChildren<engine::Animator>();
    bt = GetComponent<engine::BehaviorTree>();
    if (engine::BehaviorTree* tree = bt.Get())
        OnSpawn.Raise(tree);
}

void EnemyHealth::OnDisable()
{
    NotTargteted();
}

void EnemyHealth::killByCommand()
{
    if (!isDead)
        TakeDamage(currentHealth, 0.0f, engine::Vector3::zero());
}

void EnemyHealth::Death()
{
    if (GameController* game = GameController::Current())
        game->PlayKillSound();
    OnDeath.Invoke();
    if (triggerWave)
        triggerWave->Raise();
}

void EnemyHealth::OnDestroy()
{
    if (engine::BehaviorTree* tree = TreeOf(gameObject()))
        OnDespawn.Raise(tree);
}

void EnemyHealth::TakeDamage(float pDamage, float forceMultiplierParam, const engine::Vector3& forceDirection)
{
    engine::Animator* animator = anim_.Get();
    if (animator && !isDead)
        animator->Play(kHitState, 0);
    HealthObject::TakeDamage(pDamage, forceMultiplierParam, forceDirection);
}

void EnemyHealth::Targeted(int targetIndex)
{
    HealthBar* healthBar = OnRequestHealthBar.Raise(targetIndex);
    bar = healthBar;
    if (!healthBar)
        return;
    healthBar->InitializeHealthBar(this, &updateHealth, maxHealth);
    healthBar->gameObject().SetActive(true);
    UpdateHealthDisplay(0.0f);
}

void EnemyHealth::NotTargteted()
{
    HealthBar* healthBar = bar.Get();
    if (!healthBar)
        return;
    // Owned by nobody, the bar stops following this enemy's health.
    healthBar->InitializeHealthBar(nullptr, nullptr, 0.0f);
    healthBar->gameObject().SetActive(false);
    bar.Reset();
}

} // namespace slowfire
