#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class ClipPlayer;
}

namespace slowfire {

// Plays its button animation when the level-completed screen opens (a completed level was
// unloaded).
class SceneLoadedAnimation : public engine::Component {
public:
    engine::Handle<engine::ClipPlayer> buttonAnimation;

    void Start() override;
    void OnLevelLoaded();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("buttonAnimation", buttonAnimation);
    }

private:
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
