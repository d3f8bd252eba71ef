#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ClipPlayer;
}

namespace slowfire {

// A title button's animation, played when the button is pressed.
class PlayAnimationTitleButton : public engine::Component {
public:
    engine::Handle<engine::ClipPlayer> anim;

    void PlayAnimation();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("anim", anim);
    }
};

} // namespace slowfire
