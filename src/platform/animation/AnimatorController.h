#pragma once
#include "platform/animation/AnimatorLayer.h"
#include "platform/animation/AnimatorParameter.h"
#include "platform/core/Asset.h"

#include <vector>

namespace engine {

// Designer data of a state machine, shared by every Animator that plays it.
class AnimatorController final : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("parameters", parameters);
        v.Field("layers", layers);
    }

    // Sorts every clip's events by time, which the animators rely on; cheap when sorted.
    void SortEvents();
    void OnAfterDeserialize() override { SortEvents(); }
};

} // namespace engine
