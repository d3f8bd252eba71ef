#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <vector>

namespace engine {
class PostProcessVolume;
}

namespace slowfire {

// Fades the screen flashes: a flash look rises over the normal look in a quarter of its
// duration and falls back over the rest, on real time whatever the time scale.
class PostProcessManager : public engine::Component {
public:
    // 0 is the normal look, 1 to 4 the flash looks.
    std::vector<engine::Handle<engine::PostProcessVolume>> profiles;
    bool inTransition = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("profiles", profiles);
    }

    void Start() override;

    // Back to the normal look at once.
    void CancelTransition(int from);
    // Flashes look 'to' over look 'from' for 'duration' real seconds, unless a fade runs.
    void Transition(int from, int to, float duration);

private:
    engine::Coroutine Fade(int from, int to, float duration);
    void SetWeight(int profile, float weight);
    void Blend(int from, int to, float t);
    bool HasProfile(int profile) const;

    engine::CoroutineHandle fade_;
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
