#pragma once
#include "platform/animation/AnimationClip.h"
#include "platform/animation/StateBehaviourList.h"
#include "platform/animation/AnimatorTransition.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f; // multiplies the animator's speed
    std::vector<AnimatorTransition> transitions;
    StateBehaviourList behaviours; // run by every animator playing the state, each its own copies

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("name", name);
        v.Field("clip", clip);
        v.Field("speed", speed);
        v.Field("transitions", transitions);
        v.Field("behaviours", behaviours);
    }
};

} // namespace engine
