#pragma once
#include "platform/core/Event.h"
#include "platform/core/WorldReset.h"

namespace slowfire {

// The state of game time and what the time manager announces; TimeManager inherits these.
struct TimeManagerSignals {
    static inline engine::WorldStatic<bool> inSlowMo{false};
    static inline engine::WorldStatic<bool> inCoolDown{false};
    static inline engine::WorldStatic<bool> isPause{false};
    // Real frame time sampled when the scale is applied or the game resumes; 0 while paused.
    static inline engine::WorldStatic<float> weaponDeltaTime{0.0f};

    static inline engine::Event<> OnUseSlowMo;
    static inline engine::Event<> OnEndSlowMo;
    static inline engine::Event<> OnStartCD;
    static inline engine::Event<> OnEndCD; // cooldown over, or slow motion ended without one
    static inline engine::Event<> OnResumeGame;
    // The bullet-stop ability fires: bullets open their hit boxes, then the field opens.
    static inline engine::Event<> OnBeforeAbilityActivation;
    static inline engine::Event<> OnActivateAbility;
    static inline engine::Event<> OnFinishAbilityActivation; // abilityDuration later
};

} // namespace slowfire
