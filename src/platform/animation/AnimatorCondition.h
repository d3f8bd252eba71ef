#pragma once
#include "platform/data/EnumNames.h"

#include <string>

namespace engine {

// If / IfNot test a bool or a trigger; the others compare a float or an int with 'threshold'.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ENGINE_ENUM_NAMES(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("parameter", parameter);
        v.Field("mode", mode);
        v.Field("threshold", threshold);
    }
};

} // namespace engine
