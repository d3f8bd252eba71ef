#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Handle.h"
#include "ui/FollowedValue.h"

namespace engine {
class Image;
class Text;
}

namespace slowfire {

// The HUD bar of the ammunition reserve: the bar and its capacity counter.
class PlayerAmmoBar : public SingleInstance<PlayerAmmoBar> {
public:
    engine::Handle<engine::Image> bar;   // filled image: reserve over capacity
    engine::Handle<engine::Text> counter; // the capacity

    // Follows the reserve 'updateAmmo' of 'ammoManager' reports, from now on.
    void InitializeAmmoBar(engine::Component& ammoManager, FollowedValue::Changed& updateAmmo, float maxAmmo);
    void UpdateBar(float current, float maximum, float gain);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("bar", bar);
        v.Field("counter", counter);
    }

private:
    FollowedValue followed_;
};

} // namespace slowfire
