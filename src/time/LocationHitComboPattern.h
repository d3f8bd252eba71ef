#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <vector>

namespace slowfire {

class GunItem;

// A gun's hit-location pattern (0 head, 1 body) and the real seconds allowed after each hit;
// sent to the hit-location manager whenever the gun is taken into a hand.
class LocationHitComboPattern : public engine::Component {
public:
    engine::Handle<GunItem> itemStatus;
    std::vector<int> combo;
    float comboTimer = 0.5f;

    // (pattern, seconds per hit)
    static inline engine::Event<const std::vector<int>&, float> OnSendComboPattern;

    void OnEnable() override;
    void Start() override;

    void SendPattern();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("itemStatus", itemStatus);
        v.Field("combo", combo);
        v.Field("comboTimer", comboTimer);
    }

private:
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
