#pragma once
#include "enemies/EnemyStateBehaviour.h"

namespace slowfire {

// Walks the enemy's patrol route node after node, holding fire, until it knows where the
// player is: then it halts and leaves the patrol ("isPatrolling" false).
class PatrolBehaviour : public EnemyStateBehaviour {
public:
    float speed = 2.0f; // metres per second

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("speed", speed);
    }

    void OnStateEnter(engine::Animator& animator, int layer) override;
    void OnStateUpdate(engine::Animator& animator, int layer) override;

protected:
    // Walks on to the next node once the one walked to is reached.
    void WalkRoute();
};

} // namespace slowfire
