#pragma once
#include "platform/core/Event.h"
#include "platform/core/Log.h"

#include <string_view>

namespace slowfire {

// How game code reports a daily-challenge action. The retention kit's DailyChallenges inherits
// this and answers OnAction while it is active, so DailyChallenges::Action keeps its name for
// callers that stand below the kit.
struct DailyChallengesSignals {
    // (actionId, incrementBy): advances today's challenges with that action id.
    static void Action(std::string_view actionId, int incrementBy)
    {
        if (OnAction.Count() == 0) {
            engine::Debug::Log("Daily Challenges not activated!");
            return;
        }
        OnAction.Raise(actionId, incrementBy);
    }

    // Answered by the active kit only.
    static inline engine::Event<std::string_view, int> OnAction;
};

} // namespace slowfire
