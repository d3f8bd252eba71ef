#include "ui/HealthBar.h"

namespace slowfire {

void HealthBar::InitializeHealthBar(engine::Component* entityHealth, FollowedValue::Changed* updateHealth,
                                    float maxHealth)
{
    followed_.Stop();
    maxValue = maxHealth;
    currentValue = maxHealth;
    if (entityHealth && updateHealth)
        followed_.Follow(*entityHealth, *updateHealth, this, &HealthBar::UpdateBar);
}

void HealthBar::UpdateBar(float current, float maximum, float)
{
    currentValue = current;
    maxValue = maximum;
}

} // namespace slowfire
