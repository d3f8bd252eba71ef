/*
 * Shows weapon icons on UI images and opens two panels, with the images, panels and icon variables
 * supplied as reflected fields. The next gun refreshes itself through an event subscribed in
 * Start, while the pop-up and the all-unlocked panel wait for a caller.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SpriteRef.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class GameObject;
class Image;
}

namespace slowfire {

class SpriteVariable;

// The gun just unlocked and the one unlocking next, shown from the unlock progress; a
// variable holding no icon shows defaultIcon.
class UnlockWeaponPopUp : public engine::Component {
public:
    engine::Handle<engine::Image> weaponIconHolder;
    engine::Handle<engine::Image> weaponIconShadow;
    engine::Handle<engine::Image> nextWeaponIconHolder;
    engine::Handle<engine::Image> nextWeaponIconShadow;
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::GameObject> allWeaponUnlockpanel;
    // Both variables are read when an icon is drawn, so a new value appears only after the next
    // draw.
    SpriteVariable* diskWeaponIcon = nullptr;
    SpriteVariable* diskNextWeaponIcon = nullptr;
    engine::SpriteRef defaultIcon;
    bool updateOnLevelLoaded = false; // the level's own copy: the next gun only, no pop-up

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weaponIconHolder", weaponIconHolder);
        v.Field("weaponIconShadow", weaponIconShadow);
        v.Field("nextWeaponIconHolder", nextWeaponIconHolder);
        v.Field("nextWeaponIconShadow", nextWeaponIconShadow);
        v.Field("panel", panel);
        v.Field("allWeaponUnlockpanel", allWeaponUnlockpanel);
        v.Field("diskWeaponIcon", diskWeaponIcon);
        v.Field("diskNextWeaponIcon", diskNextWeaponIcon);
        v.Field("defaultIcon", defaultIcon);
        v.Field("updateOnLevelLoaded", updateOnLevelLoaded);
    }

    void Start() override;

    void ShowNextWeapon();
    // Changes neither icon nor panel while updateOnLevelLoaded is set.
    void DisplayPopUp();
    void DisplayAllWeaponUnlockAchievement();

private:
    void ShowIcon(const SpriteVariable* icon, engine::Image* holder, engine::Image* shadow) const;

    // Subscribed in Start rather than OnEnable, so it must outlast disabling: re-enabling the
    // component would not subscribe again.
    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
