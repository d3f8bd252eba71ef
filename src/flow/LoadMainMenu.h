#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class LevelLoader;

// In the first scene: on its first frame the start screen (build index 1) replaces it. The
// loading scene on the way from the title to the game does the same with the game scene.
class LoadMainMenu : public engine::Component {
public:
    engine::Handle<LevelLoader> leveLoader;
    int sceneToLoad = 1; // the start screen

    void Start() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("leveLoader", leveLoader);
        v.Field("sceneToLoad", sceneToLoad);
    }
};

} // namespace slowfire
