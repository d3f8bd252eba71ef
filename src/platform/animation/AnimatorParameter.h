#pragma once
#include "platform/data/EnumNames.h"

#include <string>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
ENGINE_ENUM_NAMES(AnimatorParameterType, Float, Int, Bool, Trigger)

// A named input of a state machine, with the value it starts at.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("defaultFloat", defaultFloat);
        v.Field("defaultInt", defaultInt);
        v.Field("defaultBool", defaultBool);
    }
};

} // namespace engine
