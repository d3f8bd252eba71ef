#pragma once
#include "enemies/EnemyStateBehaviour.h"

namespace slowfire {

// The hit reaction: the enemy turns half way towards the player, on whichever side it is.
class HitBehaviour : public EnemyStateBehaviour {
public:
    template <class Visitor>
    void Reflect(Visitor&)
    {
    }

    void OnStateEnter(engine::Animator& animator, int layer) override;
};

} // namespace slowfire
