/*
 * Mirrors the health of one HealthObject by listening to its updateHealth event, starting from
 * full.
 */
#include "enemies/HealthBar.h"

#include "weapons/HealthObject.h"

namespace slowfire {

void HealthBar::InitializeHealthBar(HealthObject* entityHealth, float maxHealth)
{
    // Unsubscribing first keeps a reused bar from following two owners, or the same owner twice.
    if (HealthObject* previous = owner.Get())
        previous->updateHealth.Remove(this, &HealthBar::UpdateBar);
    owner = entityHealth;
    maxValue = maxHealth;
    currentValue = maxHealth;
    if (entityHealth)
        entityHealth->updateHealth.Add(this, &HealthBar::UpdateBar);
}

void HealthBar::OnDestroy()
{
    if (HealthObject* health = owner.Get())
        health->updateHealth.Remove(this, &HealthBar::UpdateBar);
}

void HealthBar::UpdateBar(float current, float maximum, float)
{
    currentValue = current;
    maxValue = maximum;
}

} // namespace slowfire
