/*
 * Declares a component that relays the two akimbo signals to the active state of one icon object,
 * both handlers going through SetShown.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class GameObject;
}

namespace slowfire {

// Shows the second gun's icon while two guns are held.
class UpdateSecondWeaponIcon : public engine::Component {
public:
    engine::Handle<engine::GameObject> secondDisplay;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("secondDisplay", secondDisplay);
    }

    void OnEnable() override;

private:
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    void SetShown(bool shown);

    // Filled in OnEnable, unlike the ammo counter's subscriptions, which are added in Start.
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
