#pragma once
#include <string>

namespace engine {

// A call made when a clip's playback passes 'time': the named operation of a component on
// the animated object or one of its parents. A receiver that takes the event reads the
// parameter it wants from it.
struct AnimationEvent {
    float time = 0.0f; // clip seconds, 0 to the clip's length
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("time", time);
        v.Field("functionName", functionName);
        v.Field("floatParameter", floatParameter);
        v.Field("intParameter", intParameter);
        v.Field("stringParameter", stringParameter);
    }
};

} // namespace engine
