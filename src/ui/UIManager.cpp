/*
 * Takes the interface from title to HUD and keeps track of the current screen. Awake claims the
 * single instance, subscribes and applies the first layout; Start schedules the title;
 * InitializeUI, run once on a signal, puts the HUD in its place and fades in.
 * SwitchScreens(UIScreen*) is the one place that changes currentScreen and previousScreen, while
 * OpenScreen and CloseScreen leave both alone. Orientation changes end in ApplyLayout, and
 * LoadScene fades out and loads after a delay.
 */
#include "ui/UIManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tweener.h"
#include "signals/GameManagerSignals.h"
#include "ui/UIScreen.h"

#include <string>

namespace slowfire {

namespace {

constexpr float kTitleDelay = 0.1f;
// Longer than the default fadeOutDuration of 0.5, so that fade is over before the load; one set
// above 1 second would still be running.
constexpr float kSceneLoadDelay = 1.0f;
constexpr float kLoadingTimeScale = 1.0f;

void SetActive(engine::GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

void SetTextIfGiven(engine::Text* label, std::string_view text)
{
    if (label && !text.empty())
        label->SetText(text);
}

UIScreen* ScreenOn(engine::GameObject* object)
{
    return object ? object->GetComponent<UIScreen>() : nullptr;
}

} // namespace

// The scaler and the turned resolution are taken here: the settings apply the saved
// orientation on their first frame, long before the UI is initialised.
void UIManager::Awake()
{
    // A copy that fails the claim must not subscribe, or each signal would be handled twice.
    if (!ClaimInstance())
        return;
    world().DontDestroyOnLoad(&gameObject());
    canvasScaler = GetComponent<engine::Canvas>();
    // 1080 by 1920 upright becomes 1920 by 1080. Must be set before the FollowScreen call below,
    // which may apply it.
    landscapeResolution = {defaultResolution.y, defaultResolution.x};
    lifetime_.Add(GameManagerSignals::initializeUI, this, &UIManager::InitializeUI);
    engine::Screen& screen = engine::Screen::Ensure(world());
    lifetime_.Add(screen.OnChanged, this, &UIManager::FollowScreen);
    // Set to the opposite of the real state, so that FollowScreen sees a change and applies the
    // first layout.
    landscape_ = !screen.isLandscape();
    FollowScreen();
}

UIScreen* UIManager::CurrentScreen() const { return currentScreen.Get(); }
UIScreen* UIManager::PreviousScreen() const { return previousScreen.Get(); }
engine::Canvas* UIManager::CanvasScaler() const { return canvasScaler.Get(); }

void UIManager::Start() { Invoke(&UIManager::InitializeTitle, kTitleDelay); }

// Once the UI is initialised the HUD is current: a late title would hide it.
void UIManager::InitializeTitle()
{
    std::vector<UIScreen*> found;
    gameObject().GetComponentsInChildren(found, true);
    // The list is filled only here, shortly after Start. Until then the index overload of
    // SwitchScreens refuses every index and ShowAnimatedScreens has nothing to activate.
    screens.assign(found.begin(), found.end());
    if (!uiInitialized_)
        SwitchScreens(ScreenOn(TitleScreen.Get()));
}

void UIManager::SwitchScreens(UIScreen* aScreen)
{
    if (!aScreen)
        return;
    // The first switch has nothing to close, so previousScreen stays empty until the second.
    if (UIScreen* current = currentScreen.Get()) {
        current->CloseScreen();
        previousScreen = current;
    }
    // Set before the screen starts, so its start callbacks already see it through CurrentScreen().
    currentScreen = aScreen;
    // StartScreen activates only screens without an animation; an animated one that is still
    // inactive depends on this line.
    aScreen->gameObject().SetActive(true);
    aScreen->StartScreen();
    onSwitchedScreen.Invoke();
}

void UIManager::SwitchScreens(int screenIndex)
{
    if (screenIndex < 0 || screenIndex >= static_cast<int>(screens.size())) {
        engine::Debug::LogWarning("UIManager: no screen " + std::to_string(screenIndex) + " among " +
                                  std::to_string(screens.size()));
        return;
    }
    SwitchScreens(screens[static_cast<size_t>(screenIndex)].Get());
}

void UIManager::OpenScreen(UIScreen* aScreen)
{
    if (!aScreen)
        return;
    aScreen->gameObject().SetActive(true);
    aScreen->StartScreen();
}

void UIManager::CloseScreen(UIScreen* aScreen)
{
    if (aScreen)
        aScreen->CloseScreen();
}

void UIManager::GoToPreviousScreen()
{
    // The switch makes the screen being left the previous one, so repeated calls go back and forth
    // between two screens.
    if (UIScreen* previous = previousScreen.Get())
        SwitchScreens(previous);
}

void UIManager::SwitchScreensTo(engine::GameObject* screenObject) { SwitchScreens(ScreenOn(screenObject)); }
void UIManager::OpenScreenOf(engine::GameObject* screenObject) { OpenScreen(ScreenOn(screenObject)); }
void UIManager::CloseScreenOf(engine::GameObject* screenObject) { CloseScreen(ScreenOn(screenObject)); }

void UIManager::InitializeUI(bool info)
{
    if (uiInitialized_)
        return;
    // Later signals are ignored, their info included. A title call still pending then fills the
    // screen list but no longer switches to the title.
    uiInitialized_ = true;
    isTutorialDone = info;
    ShowAnimatedScreens();
    if (hideUI)
        HideListedWidgets();
    // FadeIn changes the image but does not activate its object, so that has to happen first.
    if (engine::Image* image = fader.Get())
        image->gameObject().SetActive(true);
    Invoke(&UIManager::FadeIn, 0.0f);
    SwitchScreens(ScreenOn(GUIScreen.Get()));
    // Opened rather than switched to: the HUD stays current beneath the tutorial, which PauseMenu
    // relies on to recognise a pause from the HUD.
    if (!isTutorialDone)
        OpenScreen(ScreenOn(tutorialScreen.Get()));
}

// Screens without an animation show only while started.
void UIManager::ShowAnimatedScreens()
{
    for (const engine::Handle<UIScreen>& screen : screens)
        if (screen && screen->IsAnimated())
            screen->gameObject().SetActive(true);
}

void UIManager::HideListedWidgets()
{
    for (const engine::Handle<engine::Image>& image : imageToDesactivate)
        if (image)
            image->SetEnabled(false);
    for (const engine::Handle<engine::Text>& text : textToDesactivate)
        if (text)
            text->SetEnabled(false);
}

void UIManager::FadeIn()
{
    // On the real clock the view clears even while the game's time scale is 0.
    if (engine::Image* image = fader.Get())
        engine::Tweener::Ensure(world()).Fade(*image, 0.0f, fadeInDuration).SetClock(engine::TweenClock::Real);
}

void UIManager::FadeOut()
{
    if (engine::Image* image = fader.Get())
        engine::Tweener::Ensure(world()).Fade(*image, 1.0f, fadeOutDuration).SetClock(engine::TweenClock::Real);
}

void UIManager::LoadScene(int sceneIndex)
{
    // The delayed call takes no argument, so the index waits in this member; a second request
    // before the load replaces it.
    sceneToIndex = sceneIndex;
    // Invoke counts scaled seconds, so in a game paused at time scale 0 the load below would never
    // come due. Listeners get a scale of 1 to set time running first.
    OnPause.Raise(kLoadingTimeScale);
    FadeOut();
    Invoke(&UIManager::LoadSceneToIndex, kSceneLoadDelay);
}

void UIManager::LoadSceneToIndex()
{
    if (!world().scenes().LoadScene(sceneToIndex, engine::LoadSceneMode::Single))
        engine::Debug::LogError("UIManager: scene " + std::to_string(sceneToIndex) + " did not load");
}

// No advert button yet: canTakeAd is not shown.
void UIManager::DisplayWeaponSelection(bool weaponIconState, const engine::SpriteRef* image, std::string_view text,
                                       std::string_view name, bool /*canTakeAd*/, bool canSwitchWeapon,
                                       bool canAkimbo)
{
    SetActive(weaponSelection.Get(), weaponIconState);
    // Needs both flags, independently of weaponIconState. HideWeaponSelection passes false for
    // them, so this object is hidden along with the panel.
    SetActive(akimboSelection.Get(), canSwitchWeapon && canAkimbo);
    if (engine::Image* icon = weaponSelectionIcon.Get(); icon && image)
        icon->sprite = *image;
    SetTextIfGiven(weaponSelectionText.Get(), text);
    SetTextIfGiven(weaponSelectionNameText.Get(), name);
}

void UIManager::DisplayLockItemInfo(bool value, std::string_view text)
{
    SetActive(lockInfo.Get(), value);
    // Hiding leaves the old text in place, and it shows again if the next call brings an empty
    // one.
    if (value)
        SetTextIfGiven(lockInfoText.Get(), text);
}

void UIManager::ChangeOrientation(int orientation)
{
    engine::Screen& screen = engine::Screen::Ensure(world());
    // The enum can hold any int, so the cast is valid for an unknown index: 7 reaches the default
    // case, which returns with orientation and layout unchanged.
    switch (static_cast<Orientation>(orientation)) {
    case Orientation::Auto:
        screen.SetOrientation(engine::ScreenOrientation::AutoRotation);
        break;
    case Orientation::LandscapeLeft:
        screen.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        break;
    case Orientation::LandscapeRight:
        screen.SetOrientation(engine::ScreenOrientation::LandscapeRight);
        break;
    default:
        engine::Debug::LogWarning("UIManager: no orientation " + std::to_string(orientation));
        return;
    }
    // Applied without comparing to landscape_, so going from LandscapeLeft to LandscapeRight
    // raises OnOrientationChange again with the same value; listeners must accept repeats.
    ApplyLayout(screen.isLandscape());
}

// An automatic orientation turns with the device: the layout turns with it.
void UIManager::FollowScreen()
{
    const bool landscape = engine::Screen::Ensure(world()).isLandscape();
    // A screen change that stays landscape, or stays upright, raises no event.
    if (landscape != landscape_)
        ApplyLayout(landscape);
}

void UIManager::ApplyLayout(bool landscape)
{
    // Recorded before the event, so a FollowScreen call made while listeners run finds no
    // difference and does not raise it again.
    landscape_ = landscape;
    if (engine::Canvas* canvas = canvasScaler.Get())
        canvas->referenceResolution = landscape ? landscapeResolution : defaultResolution;
    OnOrientationChange.Raise(landscape);
}

} // namespace slowfire
