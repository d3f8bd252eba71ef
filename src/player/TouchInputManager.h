#pragma once
#include "signals/SphereTargetDetectionSignals.h"
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/core/WorldReset.h"

#include <string>

namespace engine {
class Joystick;
}

namespace slowfire {

class IntVariable;

// The hub of the player's fingers: turns the look axes into this frame's look input, the
// fire button into the fire flag and its press event, and auto-aim's target list into the
// lock-on state. Reads input once per frame; no timers.
class TouchInputManager : public SingleInstance<TouchInputManager> {
public:
    std::string mouseHorizontalAxis = "Mouse X";
    std::string mouseVerticalAxis = "Mouse Y";
    std::string fireButtonName = "Fire";
    IntVariable* aimControlType = nullptr;  // InitialValue: 0 look with the aim joystick, 1 touchpad
    IntVariable* fireControlType = nullptr; // InitialValue: 0 manual fire, 1 automatic fire
    float lookSens = 1.0f;
    bool lockOnMode = true; // auto-aim holds at least one target; false from creation
    // Looking with the aim joystick: held fully over for one real second at a sensitivity
    // of 1 it gives this much look input (2.5 degrees of turn per unit).
    engine::Handle<engine::Joystick> aimJoystick;
    float joystickLookRate = 30.0f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("mouseHorizontalAxis", mouseHorizontalAxis);
        v.Field("mouseVerticalAxis", mouseVerticalAxis);
        v.Field("fireButtonName", fireButtonName);
        v.Field("aimControlType", aimControlType);
        v.Field("fireControlType", fireControlType);
        v.Field("lookSens", lookSens);
        v.Field("aimJoystick", aimJoystick);
        v.Field("joystickLookRate", joystickLookRate);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetLookSensitivity(float sens) { lookSens = sens; }
    static void SetAutoAimSens(float sens) { AutoAimSens = sens; }
    void EnableFireInput();
    void DisableFireInput();
    // Automatic fire follows the fire control type (0 or 1; other values change nothing).
    void UpdateFireControlType();
    // The aim joystick shows only with joystick aim: the touchpad needs the look field clear.
    void UpdateAimControlType();
    // Auto-aim reported its targets: lock on while there is at least one; no list is none.
    void ChangeControlMode(const TargetList* status, bool isEnemy);

    // This frame's look input, already scaled by lookSens.
    static inline engine::WorldStatic<float> Horizontal{0.0f};
    static inline engine::WorldStatic<float> Vertical{0.0f};
    static inline engine::WorldStatic<float> AutoAimSens{0.0f}; // lock-on turn, degrees per real second
    static inline engine::WorldStatic<bool> autoFire{false};    // automatic fire is on
    static inline engine::WorldStatic<bool> Fire{false};        // the fire button is held

    static inline engine::Event<bool> ChangeLockState;
    static inline engine::Event<> OnFireInputPress;

private:
    void ReadLookInput();
    void ReadFireButton();
    void WriteLook(float horizontal, float vertical);

    bool wroteLook_ = false; // Horizontal and Vertical hold a value written by this manager
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
