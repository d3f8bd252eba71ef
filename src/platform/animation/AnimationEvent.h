#pragma once
#include "platform/core/CallbackList.h"

#include <string>

namespace engine {

// A call made when a clip's playback passes 'time': the named operation of a component on
// the animated object or one of its parents, with an optional argument.
struct AnimationEvent {
    float time = 0.0f; // clip seconds, 0 to the clip's length
    std::string functionName;
    CallArgument argument;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("time", time);
        v.Field("functionName", functionName);
        v.Field("argument", argument);
    }
};

} // namespace engine
