#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/WorldReset.h"

namespace slowfire {

// Time control: slow motion, shot freeze, pause and the bullet-stop ability. So far only the
// statics and events that guns and bullets use; the time control itself comes later.
class TimeManager : public SingleInstance<TimeManager> {
public:
    static inline engine::WorldStatic<bool> inSlowMo{false};
    static inline engine::WorldStatic<bool> inCoolDown{false};

    // The bullet-stop ability fires (before its field opens) and, later, its time is over.
    static inline engine::Event<> OnBeforeAbilityActivation;
    static inline engine::Event<> OnFinishAbilityActivation;
};

} // namespace slowfire
