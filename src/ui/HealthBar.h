#pragma once
#include "platform/core/Component.h"
#include "ui/FollowedValue.h"

namespace slowfire {

// The bar over a damaged object: it follows its owner's health.
class HealthBar : public engine::Component {
public:
    float maxValue = 0.0f;
    float currentValue = 0.0f;

    // Follows 'updateHealth' of 'entityHealth' from now on; null for either follows nobody.
    void InitializeHealthBar(engine::Component* entityHealth, FollowedValue::Changed* updateHealth, float maxHealth);
    engine::Component* owner() const { return followed_.owner(); }

private:
    void UpdateBar(float current, float maximum, float added);

    FollowedValue followed_;
};

} // namespace slowfire
