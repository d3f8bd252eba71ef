#pragma once
#include "platform/animation/AnimatorState.h"
#include "platform/animation/AnimatorTransition.h"

#include <string>
#include <vector>

namespace engine {

// One state machine of a controller; every layer plays one state at a time.
struct AnimatorLayer {
    std::string name;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions; // tested before the current state's

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("name", name);
        v.Field("defaultState", defaultState);
        v.Field("states", states);
        v.Field("anyStateTransitions", anyStateTransitions);
    }
};

} // namespace engine
