#pragma once
#include "progression/Pickup.h"

namespace slowfire {

// The ammunition drop: homes in on the player while the reserve has room, and on arrival
// flashes the screen and adds its ammunition (four times as much in slow motion).
class AmmoPickup : public Pickup {
public:
    float ammoAmount = 0.0f;
    float effectDuration = 0.4f; // real seconds of the screen flash

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectPickup(v);
        v.Field("ammoAmount", ammoAmount);
        v.Field("effectDuration", effectDuration);
    }

private:
    void PickupAction();
    bool ReserveIsFull() const;
};

} // namespace slowfire
