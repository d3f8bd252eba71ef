#include "enemies/EnemyHealth.h"

#include "ui/HealthBar.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

namespace slowfire {

void EnemyHealth::OnDisable()
{
    NotTargteted();
}

void EnemyHealth::killByCommand()
{
    if (!isDead)
        TakeDamage(currentHealth, 0.0f, engine::Vector3::zero());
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
