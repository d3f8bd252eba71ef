/*
 * Keeps a health value and tells listeners when it changes. Start fills health and may create a
 * bar wired to updateHealth; TakeDamage then subtracts, calls Death at zero or below and raises
 * the event through UpdateHealthDisplay.
 */
#include "world/HealthObject.h"

#include "ui/HealthBar.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "ui/UIManager.h"

namespace slowfire {

void HealthObject::Start()
{
    currentHealth = maxHealth;
    CreateHealthBar();
}

void HealthObject::CreateHealthBar()
{
    if (!healthBarTemplate)
        return;
    UIManager* ui = UIManager::Instance();
    engine::GameObject* screen = ui ? ui->GUIScreen.Get() : nullptr;
    engine::GameObject* created = world().Instantiate(*healthBarTemplate, screen ? &screen->transform() : nullptr);
    HealthBar* healthBar = created ? created->GetComponent<HealthBar>() : nullptr;
    if (!healthBar) {
        engine::Debug::LogError("HealthObject '" + gameObject().name() + "': the health-bar template has no HealthBar");
        return;
    }
    bar = healthBar;
    healthBar->InitializeHealthBar(this, &updateHealth, maxHealth);
}

void HealthObject::TakeDamage(float pDamage, float, const engine::Vector3&)
{
    currentHealth -= pDamage;
    // isDead is set before Death, so damage dealt from inside it cannot run it twice. Later hits
    // still lower the value: 10 health minus 30 is reported as -20.
    if (currentHealth <= 0.0f && !isDead) {
        isDead = true;
        Death();
    }
    UpdateHealthDisplay(0.0f);
}

void HealthObject::UpdateHealthDisplay(float healValue)
{
    updateHealth.Raise(currentHealth, maxHealth, healValue);
}

} // namespace slowfire
