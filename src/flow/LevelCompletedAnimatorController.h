#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class Animator;
}

namespace slowfire {

// The level-completed screen's two looks, played by buttons or animation events.
class LevelCompletedAnimatorController : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    std::string afterState;
    std::string idleState;

    void Next();
    void Idle();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("animator", animator);
        v.Field("afterState", afterState);
        v.Field("idleState", idleState);
    }

private:
    void PlayState(const std::string& state);
};

} // namespace slowfire
