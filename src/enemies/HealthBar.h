#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class HealthObject;

// The bar over a damaged object. So far it follows its owner's health; its placement and
// display come with the enemy feedback work.
class HealthBar : public engine::Component {
public:
    engine::Handle<HealthObject> owner;
    float maxValue = 0.0f;
    float currentValue = 0.0f;

    void InitializeHealthBar(HealthObject* entityHealth, float maxHealth);
    void OnDestroy() override;

private:
    void UpdateBar(float current, float maximum, float added);
};

} // namespace slowfire
