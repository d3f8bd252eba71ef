#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "records/PlayerPerks.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace slowfire {

class FloatVariable;
class SaveTemplate;

// The single ammunition reserve that every gun draws on, and a shop currency under
// AMMO_CURRENCY_NAME. In slow motion a shot costs eight times as much and a pickup gives four
// times as much. Starts from the save record, refills on restart and revive, and grows with
// the AmmoReserve perk. Raises its HUD events on every change.
class AmmoManager : public SingleInstance<AmmoManager> {
public:
    float maxAmmo = 0.0f;                   // reserve capacity
    FloatVariable* savedAmmoLeft = nullptr; // mirror of totalAmmo for saving
    SaveTemplate* playerSave = nullptr;     // savedTotalAmmo: the start amount, -1 = full
    PlayerPerks* perks = nullptr;
    std::string pickupAmmoSound;
    engine::Handle<engine::AudioSource> audioSource; // its own when left empty

    float defaultMaxAmmo = 0.0f; // capacity without perk; taken when enabled
    float totalAmmo = 0.0f;      // the reserve

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // False, raising OnNoAmmo, when the reserve minus 'amount' would fall below 0.
    bool CanUseAmmo(float amount);
    // In slow motion a shot costs eight times as much; a reserve below the cost loses nothing.
    void UseAmmo(float amount);
    // In slow motion a pickup gives four times as much; the HUD is told the amount as given.
    void AddAmmo(float amount);
    // CanUseAmmo without the event, for shops.
    bool CanBuy(float amount) const { return totalAmmo - amount >= 0.0f; }
    // The reserve is not full (the amount is not looked at).
    bool NeedAmmo(float /*amount*/) const { return totalAmmo < maxAmmo; }
    // Back to the capacity without perk, full.
    void ReffillAmmo();
    float MaxAmmo() const { return maxAmmo; }
    void SetMaxAmmo(float value) { maxAmmo = value; }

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
    static constexpr const char* AMMO_CURRENCY_NAME = "ammo";
    static constexpr float kReservePerkBonus = 100.0f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("maxAmmo", maxAmmo);
        v.Field("savedAmmoLeft", savedAmmoLeft);
        v.Field("playerSave", playerSave);
        v.Field("perks", perks);
        v.Field("pickupAmmoSound", pickupAmmoSound);
        v.Field("audioSource", audioSource);
    }

private:
    void StartWithAmmo();
    float SavedStartAmount() const;
    void OnPerkUnlocked(PlayerPerks::PerkType perk);
    void GrowForReservePerk();
    void PublishReserve(float added = 0.0f);

    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
