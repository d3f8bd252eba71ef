#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SpriteRef.h"

#include <string_view>

namespace engine {
class GameObject;
class Image;
class Text;
}

namespace slowfire {

// The in-level HUD screen that health bars sit under, and the weapon-pickup and locked-gun
// panels.
class UIManager : public SingleInstance<UIManager> {
public:
    engine::Handle<engine::GameObject> GUIScreen; // in-level HUD

    // Weapon-pickup panel
    engine::Handle<engine::GameObject> weaponSelection;
    engine::Handle<engine::GameObject> akimboSelection;
    engine::Handle<engine::Image> weaponSelectionIcon;
    engine::Handle<engine::Text> weaponSelectionText; // the gun's ammunition cost
    engine::Handle<engine::Text> weaponSelectionNameText;
    // Locked-gun panel
    engine::Handle<engine::GameObject> lockInfo;
    engine::Handle<engine::Text> lockInfoText;

    // Shows or hides the pickup panel; a null image and empty texts leave those parts as they are.
    void DisplayWeaponSelection(bool weaponIconState, const engine::SpriteRef* image, std::string_view text,
                                std::string_view name, bool canTakeAd, bool canSwitchWeapon, bool canAkimbo);
    void HideWeaponSelection() { DisplayWeaponSelection(false, nullptr, {}, {}, false, false, false); }
    void DisplayLockItemInfo(bool value, std::string_view text);

    static inline engine::Event<float> OnPause; // the time scale to pause at

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("GUIScreen", GUIScreen);
        v.Field("weaponSelection", weaponSelection);
        v.Field("akimboSelection", akimboSelection);
        v.Field("weaponSelectionIcon", weaponSelectionIcon);
        v.Field("weaponSelectionText", weaponSelectionText);
        v.Field("weaponSelectionNameText", weaponSelectionNameText);
        v.Field("lockInfo", lockInfo);
        v.Field("lockInfoText", lockInfoText);
    }
};

} // namespace slowfire
