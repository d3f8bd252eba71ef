#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"

namespace slowfire {

class FloatVariable;

// The single ammunition reserve that every gun draws on. So far the reserve and its HUD
// events; the save, perk and pickup parts come with the inventory work.
class AmmoManager : public SingleInstance<AmmoManager> {
public:
    float maxAmmo = 0.0f;                  // reserve capacity
    FloatVariable* savedAmmoLeft = nullptr; // mirror of totalAmmo for saving

    float defaultMaxAmmo = 0.0f; // capacity without perk; taken when enabled
    float totalAmmo = 0.0f;      // the reserve; full when enabled until the save record lands

    void OnEnable() override;

    // False, raising OnNoAmmo, when the reserve minus 'amount' would fall below 0.
    bool CanUseAmmo(float amount);
    // In slow motion a shot costs eight times as much; a reserve below the cost loses nothing.
    void UseAmmo(float amount);
    void UpdateAmmoCostUI(float value) { updateAmmoCost.Raise(value); }
    void UpdateSecondAmmoCostUI(float value) { updateSecondAmmoCost.Raise(value); }
    void UpdateAmmoCountUI(float value) { updateAmmoCount.Raise(value); }
    void UpdateSecondAmmoCountUI(float value) { updateSecondAmmoCount.Raise(value); }

    // For the HUD: reserve bar (current, maximum, added) and the cost and magazine displays.
    engine::Event<float, float, float> updateAmmo;
    engine::Event<float> updateAmmoCost;
    engine::Event<float> updateSecondAmmoCost;
    engine::Event<float> updateAmmoCount;
    engine::Event<float> updateSecondAmmoCount;

    static inline engine::Event<> OnNoAmmo;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("maxAmmo", maxAmmo);
        v.Field("savedAmmoLeft", savedAmmoLeft);
    }

private:
    void PublishReserve();
};

} // namespace slowfire
