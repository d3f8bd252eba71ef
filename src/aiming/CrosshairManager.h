#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <vector>

namespace slowfire {

class CrosshairController;
class SpreadCrosshair;

// Hands each gun the crosshair of its HUD slot (0 the main gun, 1 the second gun of an
// akimbo pair), answering Weapon::OnRequestCrosshair while enabled.
class CrosshairManager : public engine::Component {
public:
    std::vector<engine::Handle<CrosshairController>> crosshairs; // by HUD slot

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("crosshairs", crosshairs);
    }

    void OnEnable() override;

    // The crosshair of 'akimboIndex', or none for a slot without one.
    SpreadCrosshair* AssignCrosshair(int akimboIndex);

private:
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
