#pragma once
#include "platform/core/Event.h"

namespace slowfire {

class SpreadCrosshair;

// What the held gun announces and asks of the other subsystems. Weapon inherits these, so
// they read as Weapon::OnFire where Weapon is in sight.
struct WeaponSignals {
    // true: the current target is farther than the level's range (raised every frame while an
    // auto-aim exists, except by the second akimbo gun).
    static inline engine::Event<bool> InRange;
    static inline engine::Event<bool> Firing; // this frame's fire decision
    static inline engine::Event<> OnManualReload;
    static inline engine::Event<> OnFinishSpecialMag;
    static inline engine::Event<> OnFire;
    static inline engine::Event<> OnTriggerStopTime;
    static inline engine::Event<> OnDurabilitySet;
    static inline engine::Event<> OnAutoAimEfficiencySet;
    // May automatic fire shoot at the target? (maximum angle, hand: 0 main gun, 1 the second
    // gun of an akimbo pair) 0 degrees asks the listener to use the hand's own firing angle;
    // the hand is named so each gun is answered for its own. Nobody listening counts as no.
    static inline engine::EventWithResult<bool, float, int> CanFireAtTarget{false};
    // The crosshair for a HUD slot (0 main, 1 second); none means ask again next frame.
    static inline engine::EventWithResult<SpreadCrosshair*, int> OnRequestCrosshair{nullptr};
};

} // namespace slowfire
