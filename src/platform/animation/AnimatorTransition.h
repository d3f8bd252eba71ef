#pragma once
#include "platform/animation/AnimatorCondition.h"

#include <string>
#include <vector>

namespace engine {

// A way out of a state (or out of any state): taken when every condition holds and, with an
// exit time, once the source has played that far. Triggers it tests are consumed when taken.
// One with neither conditions nor exit time is never taken.
struct AnimatorTransition {
    std::string destination; // state name on the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised time of the source state
    float duration = 0.0f; // seconds of cross-fade; 0 switches at once
    bool canTransitionToSelf = false; // any-state transitions only

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("destination", destination);
        v.Field("conditions", conditions);
        v.Field("hasExitTime", hasExitTime);
        v.Field("exitTime", exitTime);
        v.Field("duration", duration);
        v.Field("canTransitionToSelf", canTransitionToSelf);
    }
};

} // namespace engine
