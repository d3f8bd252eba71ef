#pragma once
#include "ui/FollowedValue.h"
#include "ui/ProgressBar.h"

namespace slowfire {

// The bar of something with health: it follows its owner's health from initialisation on.
class HealthBar : public ProgressBar {
public:
    float maxValue = 0.0f;
    float currentValue = 0.0f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ProgressBar::Reflect(v);
    }

    // Follows 'updateHealth' of 'entityHealth' from now on; null for either follows nobody.
    void InitializeHealthBar(engine::Component* entityHealth, FollowedValue::Changed* updateHealth, float maxHealth);
    engine::Component* owner() const { return followed_.owner(); }

private:
    void FollowHealth(float current, float maximum, float added);

    FollowedValue followed_;
};

} // namespace slowfire
