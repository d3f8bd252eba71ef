#pragma once
#include "progression/Pickup.h"

namespace slowfire {

class GameEvent;
class IntVariable;

// Netcoins for the run's count: they fly to the player once touched.
class NetcoinPickup : public Pickup {
public:
    static constexpr float kEffectDuration = 0.5f; // real seconds of the screen flash

    int amount = 1;
    GameEvent* OnCoinCollected = nullptr;
    IntVariable* netCoinAmmount = nullptr; // Netcoins collected

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectPickup(v);
        v.Field("amount", amount);
        v.Field("OnCoinCollected", OnCoinCollected);
        v.Field("netCoinAmmount", netCoinAmmount);
    }

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

private:
    void PickupAction();
};

} // namespace slowfire
