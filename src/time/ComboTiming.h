#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace slowfire {

// The timed combo window: the events that put guns in and out of combo mode.
class ComboTiming : public engine::Component {
public:
    static inline engine::Event<> OnSuccess; // fire pressed inside the window
    static inline engine::Event<> OnEnd;     // the challenge is over
};

} // namespace slowfire
