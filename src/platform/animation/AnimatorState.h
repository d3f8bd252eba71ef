#pragma once
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorTransition.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f; // multiplies the animator's speed
    std::vector<AnimatorTransition> transitions;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("name", name);
        v.Field("clip", clip);
        v.Field("speed", speed);
        v.Field("transitions", transitions);
    }
};

} // namespace engine
