#include "ui/HealthBar.h"

#include "platform/ui/Text.h"
#include "ui/NumberFormat.h"

namespace slowfire {

void HealthBar::InitializeHealthBar(engine::Component* entityHealth, FollowedValue::Changed* updateHealth,
                                    float maxHealth)
{
    followed_.Stop();
    maxValue = maxHealth;
    currentValue = maxHealth;
    if (engine::Text* text = counter.Get())
        text->SetText(FormatNumber(maxHealth));
    if (entityHealth && updateHealth)
        followed_.Follow(*entityHealth, *updateHealth, this, &HealthBar::FollowHealth);
}

void HealthBar::FollowHealth(float current, float maximum, float added)
{
    currentValue = current;
    maxValue = maximum;
    UpdateBar(current, maximum, added);
}

} // namespace slowfire
