#pragma once
#include "enemies/PatrolBehaviour.h"

namespace slowfire {

// Moves to the next node of the route with a fresh burst, then stands there ("isIdle").
class ChangePosition : public PatrolBehaviour {
public:
    bool hasUpdatedPosition = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        PatrolBehaviour::Reflect(v);
    }

    void OnStateEnter(engine::Animator& animator, int layer) override;
    void OnStateUpdate(engine::Animator& animator, int layer) override;
};

} // namespace slowfire
