#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class Text;
}

namespace slowfire {

// The HUD word for the slow-motion state: "READY", "OVERDRIVE.." while it runs, "_" while it
// cools down. It listens only while enabled.
class UpdateSlowMoCD : public engine::Component {
public:
    engine::Handle<engine::Text> textGUI;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("textGUI", textGUI);
    }

    void OnEnable() override;

    void ShowReady() { Show("READY"); }
    void ShowSlowMotion() { Show("OVERDRIVE.."); }
    void ShowCooldown() { Show("_"); }

private:
    void Show(const char* word);

    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
