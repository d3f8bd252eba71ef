#pragma once
#include "platform/core/Handle.h"
#include "signals/TargetList.h"

namespace engine {
class GameObject;
struct Vector3;
}

namespace slowfire {

// Whether a gun fires this frame: from the fire button, or by itself in automatic-fire mode
// at the auto-aim's target while it is in sight and in range, unless a timed combo holds the
// trigger. Fed by the auto-aim crosshair's events.
class FireDecision {
public:
    void ChangeTargetPosition(const TargetList& targets);
    void ChangeTargetStatus(bool inSight) { targetInSight_ = inSight; }
    void SetInComboMode(bool inCombo) { inComboMode_ = inCombo; }
    // Measures the current target from 'from' against 'maxEffectiveRange'; true when it is at
    // least that far. No target counts as in range.
    bool UpdateRange(const engine::Vector3& from, float maxEffectiveRange);
    // 'askAimAssist' is asked only in automatic fire at a target in sight and in range, and
    // not while the recoil pause ('recoilPaused') holds automatic fire.
    template <class AskAimAssist>
    bool Decide(bool firePressed, bool autoFire, bool recoilPaused, AskAimAssist&& askAimAssist)
    {
        if (autoFire && targetInSight_ && isInRange_ && !recoilPaused)
            canFire_ = askAimAssist() || firePressed;
        else
            canFire_ = firePressed;
        return canFire_;
    }
    void Stop() { canFire_ = false; }

    bool CanFire() const { return canFire_; }
    bool InComboMode() const { return inComboMode_; }
    bool TargetInSight() const { return targetInSight_; }
    bool IsInRange() const { return isInRange_; }
    engine::GameObject* CurrentTarget() const;

private:
    engine::Handle<engine::GameObject> currentTarget_; // the first of the latest target list
    bool targetInSight_ = false;
    bool isInRange_ = false;
    bool inComboMode_ = false;
    bool canFire_ = false; // this frame's decision
};

} // namespace slowfire
