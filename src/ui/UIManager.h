#pragma once
#include "core/SingleInstance.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SpriteRef.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector2.h"

#include <string_view>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}

namespace slowfire {

class UIScreen;

// The one controller of the interface: switches the current screen among the screens under
// its object, fades the view, shows the weapon-pickup and locked-gun panels, lays the canvas
// out for the screen's orientation and loads scenes behind a fade. Lives for the whole run.
class UIManager : public SingleInstance<UIManager> {
public:
    // The indices the settings pass to ChangeOrientation.
    enum class Orientation { Auto = 0, LandscapeLeft = 1, LandscapeRight = 2 };

    // The objects of the title screen, the in-level HUD and the tutorial overlay (each with
    // its UIScreen); health bars go under the HUD's.
    engine::Handle<engine::GameObject> TitleScreen;
    engine::Handle<engine::GameObject> GUIScreen;
    engine::Handle<engine::GameObject> tutorialScreen;
    engine::Vector2 defaultResolution{1080.0f, 1920.0f}; // reference resolution upright
    engine::CallbackList onSwitchedScreen;
    engine::Handle<engine::Image> fader; // optional
    float fadeInDuration = 0.5f;         // real seconds
    float fadeOutDuration = 0.5f;

    // Weapon-pickup panel
    engine::Handle<engine::GameObject> weaponSelection;
    engine::Handle<engine::GameObject> akimboSelection;
    engine::Handle<engine::Image> weaponSelectionIcon;
    engine::Handle<engine::Text> weaponSelectionText; // the gun's ammunition cost
    engine::Handle<engine::Text> weaponSelectionNameText;
    // Locked-gun panel
    engine::Handle<engine::GameObject> lockInfo;
    engine::Handle<engine::Text> lockInfoText;

    bool hideUI = false; // hide the listed images and texts when the UI initialises
    std::vector<engine::Handle<engine::Image>> imageToDesactivate;
    std::vector<engine::Handle<engine::Text>> textToDesactivate;

    int sceneToIndex = 0;
    std::vector<engine::Handle<UIScreen>> screens; // every screen under this object, found at title time
    engine::Vector2 landscapeResolution;           // defaultResolution turned, at creation
    bool isTutorialDone = false;

    void Awake() override;
    void Start() override;

    UIScreen* CurrentScreen() const;
    UIScreen* PreviousScreen() const;
    engine::Canvas* CanvasScaler() const;

    void SwitchScreens(UIScreen* aScreen);
    void SwitchScreens(int screenIndex);
    // Starts a screen on top without making it current.
    void OpenScreen(UIScreen* aScreen);
    void CloseScreen(UIScreen* aScreen);
    void GoToPreviousScreen();
    // The screen on a scene object, for designer-wired calls.
    void SwitchScreensTo(engine::GameObject* screenObject);
    void OpenScreenOf(engine::GameObject* screenObject);
    void CloseScreenOf(engine::GameObject* screenObject);

    void InitializeUI(bool info);
    void FadeIn();
    void FadeOut();
    void LoadScene(int sceneIndex);

    // Shows or hides the pickup panel; a null image and empty texts leave those parts as they are.
    void DisplayWeaponSelection(bool weaponIconState, const engine::SpriteRef* image, std::string_view text,
                                std::string_view name, bool canTakeAd, bool canSwitchWeapon, bool canAkimbo);
    void HideWeaponSelection() { DisplayWeaponSelection(false, nullptr, {}, {}, false, false, false); }
    void DisplayLockItemInfo(bool value, std::string_view text);

    // 0 follows the device, 1 and 2 hold the screen on its left or right side; others are refused.
    void ChangeOrientation(int orientation);

    static inline engine::Event<float> OnPause;             // the time scale to pause at
    static inline engine::Event<bool> OnOrientationChange;  // true: landscape

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("TitleScreen", TitleScreen);
        v.Field("GUIScreen", GUIScreen);
        v.Field("tutorialScreen", tutorialScreen);
        v.Field("defaultResolution", defaultResolution);
        v.Field("onSwitchedScreen", onSwitchedScreen);
        v.Field("fader", fader);
        v.Field("fadeInDuration", fadeInDuration);
        v.Field("fadeOutDuration", fadeOutDuration);
        v.Field("weaponSelection", weaponSelection);
        v.Field("akimboSelection", akimboSelection);
        v.Field("weaponSelectionIcon", weaponSelectionIcon);
        v.Field("weaponSelectionText", weaponSelectionText);
        v.Field("weaponSelectionNameText", weaponSelectionNameText);
        v.Field("lockInfo", lockInfo);
        v.Field("lockInfoText", lockInfoText);
        v.Field("hideUI", hideUI);
        v.Field("imageToDesactivate", imageToDesactivate);
        v.Field("textToDesactivate", textToDesactivate);
    }

private:
    void InitializeTitle();
    void HideListedWidgets();
    void ShowAnimatedScreens();
    void LoadSceneToIndex();
    void FollowScreen();
    void ApplyLayout(bool landscape);

    engine::Handle<UIScreen> previousScreen;
    engine::Handle<UIScreen> currentScreen;
    engine::Handle<engine::Canvas> canvasScaler; // the canvas on this object, taken at creation
    bool uiInitialized_ = false;
    bool landscape_ = true; // the layout last applied
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
