#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Handle.h"

namespace engine {
class Image;
class Text;
}

namespace slowfire {

class AmmoManager;

// The HUD bar of the ammunition reserve. So far the bar and its capacity counter; the cost
// and magazine texts come with the HUD work.
class PlayerAmmoBar : public SingleInstance<PlayerAmmoBar> {
public:
    engine::Handle<engine::Image> bar;   // filled image: reserve over capacity
    engine::Handle<engine::Text> counter; // the capacity

    // Follows this reserve from now on.
    void InitializeAmmoBar(AmmoManager& ammoManager, float maxAmmo);
    void UpdateBar(float current, float maximum, float gain);
    void OnDestroy() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("bar", bar);
        v.Field("counter", counter);
    }

private:
    void StopFollowing();

    engine::Handle<AmmoManager> owner;
};

} // namespace slowfire
