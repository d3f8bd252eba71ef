#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class Text;
}

namespace slowfire {

// The HUD's names of the guns in hand: the main gun always, the second one while two are
// held (empty otherwise). Written again on every swap, pickup, loadout and akimbo change.
class HeldWeaponDisplay : public engine::Component {
public:
    engine::Handle<engine::Text> mainWeaponText;
    engine::Handle<engine::Text> secondWeaponText;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("mainWeaponText", mainWeaponText);
        v.Field("secondWeaponText", secondWeaponText);
    }

    void OnEnable() override;

private:
    void ShowHeld();

    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
