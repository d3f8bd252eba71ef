#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace engine {
struct Template;
struct Vector3;
}

namespace slowfire {

class HealthBar;

// Base of everything that takes damage (player, enemies, dummies, targets). Damage only comes
// through TakeDamage; Death runs once, at the first damage that brings health to 0 or below.
// Every change of health raises updateHealth.
class HealthObject : public engine::Component {
public:
    float maxHealth = 100.0f;
    const engine::Template* healthBarTemplate = nullptr; // created under the HUD on the first frame

    float currentHealth = 0.0f; // may go below 0
    engine::Handle<HealthBar> bar;
    bool isDead = false;

    void Start() override;

    // The force is for subclasses (knock-back, ragdolls); the base class does not use it.
    virtual void TakeDamage(float pDamage, float forceMultiplierParam, const engine::Vector3& forceDirection);
    virtual void Death() {}

    // (currentHealth, maxHealth, healValue)
    engine::Event<float, float, float> updateHealth;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("maxHealth", maxHealth);
        v.Field("healthBarTemplate", healthBarTemplate);
    }

protected:
    void UpdateHealthDisplay(float healValue);

private:
    void CreateHealthBar();
};

} // namespace slowfire
