#pragma once
#include "progression/Pickup.h"

namespace slowfire {

// A heal of a drawn size (the bigger, the larger it looks); it homes in on the player only
// while the player is hurt.
class HealthPickup : public Pickup {
public:
    static constexpr float kEffectDuration = 0.4f; // real seconds of the screen flash

    float minValue = 5.0f;
    float maxValue = 25.0f;
    float minScale = 0.3f;
    float healValue = 0.0f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectPickup(v);
        v.Field("minValue", minValue);
        v.Field("maxValue", maxValue);
        v.Field("minScale", minScale);
    }

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

private:
    void PickupAction();
};

} // namespace slowfire
