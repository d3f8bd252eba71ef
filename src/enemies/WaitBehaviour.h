#pragma once
#include "enemies/IdleBehaviour.h"

namespace slowfire {

// Standing in cover: fires while it holds a token, and sidesteps once the burst is complete or
// a second request is refused as well.
class WaitBehaviour : public IdleBehaviour {
public:
    template <class Visitor>
    void Reflect(Visitor& v)
    {
        IdleBehaviour::Reflect(v);
    }

    void OnStateUpdate(engine::Animator& animator, int layer) override;
};

} // namespace slowfire
