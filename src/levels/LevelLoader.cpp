/*
 * Turns build indices into background scene operations and reports each one's progress on the bar.
 * An index is checked against the build table before a load starts, the operation is handed to a
 * coroutine that polls it each frame, and the completion callback fills the bar and then tells the
 * caller. Additive loads and unloads may overlap, while a single-mode load is remembered in
 * replacing_ so that a second request waits for nothing and is dropped.
 */
#include "levels/LevelLoader.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Slider.h"

namespace slowfire {

namespace {

// Background operations report up to 0.9 until the scene is put in place.
constexpr float kLoadedProgress = 0.9f;

void Run(const LevelLoader::Callback& callback)
{
    // An empty delegate, or one whose target is no longer alive by the time the operation ends, is
    // skipped.
    if (callback && callback.IsAlive())
        callback.Invoke();
}

} // namespace

bool LevelLoader::HasScene(int sceneIndex) const
{
    return sceneIndex >= 0 && sceneIndex < world().scenes().buildTableSize();
}

bool LevelLoader::KnownScene(int sceneIndex) const
{
    if (HasScene(sceneIndex))
        return true;
    engine::Debug::LogError("LevelLoader: no scene with build index " + std::to_string(sceneIndex) +
                            "; staying in the current level");
    return false;
}

void LevelLoader::ShowProgress(float progress) const
{
    // The division stretches the range up to 0.9 over the whole bar: 0.45 shows as 0.5, and the
    // 1.0 passed on completion clamps to 1.
    if (engine::Slider* bar = loadingBar.Get())
        bar->SetValue(engine::Mathf::Clamp01(progress / kLoadedProgress));
}

// Taking the shared pointer by value keeps the operation alive in the coroutine's frame between
// polls.
engine::Coroutine LevelLoader::FollowProgress(std::shared_ptr<engine::AsyncOperation> operation)
{
    while (!operation->isDone) {
        ShowProgress(operation->progress);
        co_await engine::NextFrame{};
    }
}

bool LevelLoader::LoadLevelAdditive(int sceneIndex, Callback loaded)
{
    if (!KnownScene(sceneIndex))
        return false;
    // The loader may be destroyed before the operation ends, so the callback holds a handle; the
    // caller is still told when the bar can no longer be updated.
    const engine::Handle<LevelLoader> self(this);
    auto operation = world().scenes().LoadSceneAsync(sceneIndex, engine::LoadSceneMode::Additive,
                                                     [self, loaded, sceneIndex](bool succeeded) {
                                                         if (LevelLoader* loader = self.Get())
                                                             loader->ShowProgress(1.0f);
                                                         if (succeeded)
                                                             Run(loaded);
                                                         else
                                                             engine::Debug::LogError("LevelLoader: level " +
                                                                                     std::to_string(sceneIndex) +
                                                                                     " could not be built");
                                                     });
    StartCoroutine(FollowProgress(operation));
    return true;
}

bool LevelLoader::UnloadLevel(int sceneIndex, Callback unloaded)
{
    if (!world().scenes().GetSceneByBuildIndex(sceneIndex)) {
        engine::Debug::LogWarning("LevelLoader: level " + std::to_string(sceneIndex) + " is not loaded");
        Run(unloaded);
        return false;
    }
    const engine::Handle<LevelLoader> self(this);
    // The result flag is ignored: 'unloaded' runs whatever it says.
    auto operation = world().scenes().UnloadSceneAsync(sceneIndex, [self, unloaded](bool) {
        if (LevelLoader* loader = self.Get())
            loader->ShowProgress(1.0f);
        Run(unloaded);
    });
    StartCoroutine(FollowProgress(operation));
    return true;
}

void LevelLoader::LoadLevel(int sceneIndex)
{
    if ((replacing_ && !replacing_->isDone) || !KnownScene(sceneIndex))
        return;
    replacing_ = world().scenes().LoadSceneAsync(sceneIndex, engine::LoadSceneMode::Single);
    StartCoroutine(FollowProgress(replacing_));
}

} // namespace slowfire
