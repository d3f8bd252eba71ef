#pragma once
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Handle.h"

#include <memory>

namespace engine {
class Slider;
struct AsyncOperation;
}

namespace slowfire {

// Loads and unloads level scenes in the background by build index and shows the progress on
// the loading bar. A level goes on top of the loaded scenes; a scene the build table lacks
// loads nothing and is reported, so no caller waits for a callback that cannot come.
class LevelLoader : public engine::Component {
public:
    using Callback = engine::Delegate<void()>;

    engine::Handle<engine::Slider> loadingBar;

    // 'loaded' runs once the level is in place and woken, after the scene-loaded notice.
    // False (logged, nothing loads, 'loaded' never runs) for a build index of no scene.
    bool LoadLevelAdditive(int sceneIndex, Callback loaded);
    // 'unloaded' runs once, when the level is gone; at once for a level that is not loaded
    // (logged; false), as nothing is left to wait for.
    bool UnloadLevel(int sceneIndex, Callback unloaded);
    // Replaces every scene with this one (the way from the first scene to the title, and on
    // to the game); a build index of no scene is logged and loads nothing. While one such load
    // is under way another is ignored: a second tap on PLAY does not start the game twice.
    void LoadLevel(int sceneIndex);

    // The build table has a scene of this index.
    bool HasScene(int sceneIndex) const;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("loadingBar", loadingBar);
    }

private:
    // HasScene, logged when not.
    bool KnownScene(int sceneIndex) const;
    void ShowProgress(float progress) const;
    engine::Coroutine FollowProgress(std::shared_ptr<engine::AsyncOperation> operation);

    std::shared_ptr<engine::AsyncOperation> replacing_; // the single-mode load under way
};

} // namespace slowfire
