#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class Text;
}

namespace slowfire {

// The special-magazine counter of the HUD: shown on a manual reload, hidden when the special
// magazine is spent, when slow motion ends and when the game resumes. The second gun's
// counter reacts only while two guns are held.
class UpdateAmmoCounterDisplay : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    bool secondAmmoCounter = false;
    bool onAkimbo = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("text", text);
        v.Field("secondAmmoCounter", secondAmmoCounter);
    }

    void Start() override;

private:
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    void SetShown(bool shown);
    void AkimboOn() { onAkimbo = true; }
    void AkimboOff() { onAkimbo = false; }

    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
