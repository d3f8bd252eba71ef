#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <string>
#include <vector>

namespace slowfire {

class IntVariable;
class SphereTargetDetection;

// The tutorial's instruction panels. The first shows at once; the trigger volumes along the
// tutorial level open the next ones, and the player closes the open panel by doing what it
// teaches: panel 0 a reload touch or the weapon button's hold, 1 firing, 2 moving sideways,
// 3 (the gun emptied) a reload touch, 4 a weapon swap, later ones a reload touch or the hold.
// Each open panel holds its own subscriptions, dropped when it closes, so one action closes
// it once. When the last panel closes the game controller saves the tutorial as done and
// removes its objects.
class TutorialManager : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> tutorialParts; // in order; 0 shows at the start
    engine::Handle<engine::GameObject> pauseButton;                // hidden while a panel opens
    engine::Handle<engine::GameObject> challengesButton;           // hidden for the whole tutorial
    engine::Handle<engine::GameObject> changeWeaponButton;         // shown once swapping is taught
    engine::Handle<SphereTargetDetection> detection;               // its double tap is switched off
    std::string horizontalInput = "Horizontal";
    std::string fireInput = "Fire";
    IntVariable* unlockOverdriveInput = nullptr; // 1 while the tutorial runs, else 0
    engine::CallbackList onProgress;
    engine::CallbackList onClosePanel;
    int progress = 0; // the current panel

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // A trigger volume was entered: the next panel opens.
    void Progress();
    // Opens panel 2 while panel 1 is current; false otherwise.
    bool ProgressWithCondition();
    // Closes the open panel; nothing when none is open.
    void ClosePanel();

    bool panelOpen() const { return open_; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("tutorialParts", tutorialParts);
        v.Field("pauseButton", pauseButton);
        v.Field("challengesButton", challengesButton);
        v.Field("changeWeaponButton", changeWeaponButton);
        v.Field("detection", detection);
        v.Field("horizontalInput", horizontalInput);
        v.Field("fireInput", fireInput);
        v.Field("unlockOverdriveInput", unlockOverdriveInput);
        v.Field("onProgress", onProgress);
        v.Field("onClosePanel", onClosePanel);
    }

private:
    void Open(int part);
    void ListenForClosing(int part);
    bool TaughtActionDone() const;
    void UnloadHeldGun() const;
    void Show(int part, bool shown) const;
    int PartCount() const { return static_cast<int>(tutorialParts.size()); }

    bool open_ = false;
    engine::Subscriptions panelSubs_{*this}; // the open panel's closers
};

} // namespace slowfire
