#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class ClipPlayer;
class Image;
}

namespace slowfire {

class IntVariable;

// Animates the crosshair while the weapon button is held: the overdrive clip on the press,
// back to idle when the hold state returns to 0 (the release).
class OverdriveHideCH : public engine::Component {
public:
    IntVariable* overdriveState = nullptr; // the same variable as HoldOverdrive::OverdriveState
    engine::Handle<engine::Image> crosshairImg;
    engine::Handle<engine::ClipPlayer> animations; // holds "OnActOverdrive" and "ToIdleOuterCrosshair"

    void Start() override;

    void PlayHoldStart();
    void PlayHoldStateChange();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("overdriveState", overdriveState);
        v.Field("crosshairImg", crosshairImg);
        v.Field("animations", animations);
    }

private:
    void PlayClip(const char* clipName);

    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
