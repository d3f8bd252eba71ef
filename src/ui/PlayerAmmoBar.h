#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/FollowedValue.h"
#include "ui/ProgressBar.h"

namespace engine {
class Image;
class Text;
}

namespace slowfire {

// What the ammunition reserve reports, as the HUD follows it: the reserve (current, maximum,
// gain) and the cost of a shot and the shots left, of the held gun and of the second one.
struct AmmoReadouts {
    FollowedValue::Changed& ammo;
    engine::Event<float>& cost;
    engine::Event<float>& secondCost;
    engine::Event<float>& count;
    engine::Event<float>& secondCount;
};

// The HUD bar of the ammunition reserve, with its cost and count readouts.
class PlayerAmmoBar : public SingleInstance<PlayerAmmoBar, ProgressBar> {
public:
    engine::Handle<engine::Image> bar; // optional filled image: the reserve at once
    engine::Handle<engine::Text> AmmoCostText;
    engine::Handle<engine::Text> SecondAmmoCostText;
    engine::Handle<engine::Text> AmmoCountText;
    engine::Handle<engine::Text> SecondAmmoCountText;

    // Follows what 'ammoManager' reports, from now on; the counter shows the capacity.
    void InitializeAmmoBar(engine::Component& ammoManager, const AmmoReadouts& readouts, float maxAmmo);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ProgressBar::Reflect(v);
        v.Field("bar", bar);
        v.Field("AmmoCostText", AmmoCostText);
        v.Field("SecondAmmoCostText", SecondAmmoCostText);
        v.Field("AmmoCountText", AmmoCountText);
        v.Field("SecondAmmoCountText", SecondAmmoCountText);
    }

private:
    void FollowReserve(float current, float maximum, float gain);
    void ShowCost(float value) { Show(AmmoCostText, value); }
    void ShowSecondCost(float value) { Show(SecondAmmoCostText, value); }
    void ShowCount(float value) { Show(AmmoCountText, value); }
    void ShowSecondCount(float value) { Show(SecondAmmoCountText, value); }
    static void Show(const engine::Handle<engine::Text>& text, float value);

    FollowedValue reserve_;
    FollowedEvent<float> cost_;
    FollowedEvent<float> secondCost_;
    FollowedEvent<float> count_;
    FollowedEvent<float> secondCount_;
};

} // namespace slowfire
