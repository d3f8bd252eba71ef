#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace slowfire {

class IntVariable;

// The weapon-change button: a short tap switches guns, a hold past holdTime and then the
// release triggers the overdrive. Counts real seconds, so slow motion and pause do not stretch
// the hold. Reads the virtual button through the engine's input every frame.
class HoldOverdrive : public engine::Component {
public:
    std::string changeWeaponInput = "Change Weapon";
    float holdTime = 1.5f;                 // real seconds that separate a tap from a hold
    IntVariable* OverdriveState = nullptr; // 1 while held past holdTime, else 0

    float startTime = 0.0f; // real time of the last press
    float endTime = 0.0f;   // real time of the last release
    bool isHolding = false; // the press was seen and the button is still down

    void Update() override;

    static inline engine::Event<> OnHoldStart;      // the button went down
    static inline engine::Event<> OnHoldTimeUpdate; // OverdriveState changed
    static inline engine::Event<> OnHold;           // released after a hold: manual reload
    static inline engine::Event<> OnTouch;          // released after a tap: weapon switch

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("changeWeaponInput", changeWeaponInput);
        v.Field("holdTime", holdTime);
        v.Field("OverdriveState", OverdriveState);
    }

private:
    void Press(float now);
    void WatchHold(float now);
    void Release(float now);
    void SetState(int state);
    bool HoldReached() const;

    bool holdReached_ = false; // stands in for OverdriveState, which is optional
};

} // namespace slowfire
