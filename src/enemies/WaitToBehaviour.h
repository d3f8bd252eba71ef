#pragma once
#include "enemies/IdleBehaviour.h"

namespace slowfire {

// Standing for one burst: fires while it holds a token, then walks on (patrol and follow).
class WaitToBehaviour : public IdleBehaviour {
public:
    template <class Visitor>
    void Reflect(Visitor& v)
    {
        IdleBehaviour::Reflect(v);
    }

    void OnStateUpdate(engine::Animator& animator, int layer) override;
};

} // namespace slowfire
