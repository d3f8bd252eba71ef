/*
 * Keeps a table of scene builders and the list of loaded scenes, and brings scenes in and out of
 * the world. An immediate load goes straight to Build; background loads and unloads wait in
 * pending_ until Advance has counted down their frames, then go through the same Build and Unload.
 * While a builder runs, building_ overrides active_ as the scene that new objects join. Callbacks
 * and event handlers may call back in here, so the loops recheck their bounds.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

namespace {
// Frames a background load takes before the scene is built; it finishes on the next one.
constexpr int kBackgroundFrames = 2;
// NameAt returns a reference, so a bad index needs a string that outlives the call.
const std::string kNoName;
} // namespace

SceneManager::SceneManager(World& world)
    : world_(world), persistent_(std::make_unique<Scene>(-1, "DontDestroyOnLoad"))
{
    // Flagged as loaded but kept out of loaded_, so the count and the lookups pass over it.
    persistent_->loaded_ = true;
    // Objects made before any scene load live in an untitled scene, as in an empty editor scene.
    loaded_.push_back(std::make_unique<Scene>(-1, "Untitled"));
    loaded_.back()->loaded_ = true;
    active_ = loaded_.back().get();
}

SceneManager::~SceneManager() = default;

int SceneManager::AddToBuildTable(std::string_view name, SceneBuilder builder)
{
    buildTable_.push_back({std::string(name), std::move(builder)});
    return buildTableSize() - 1;
}

// With duplicate names the earliest entry wins.
int SceneManager::BuildIndexOf(std::string_view name) const
{
    for (size_t i = 0; i < buildTable_.size(); ++i)
        if (buildTable_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::NameAt(int buildIndex) const
{
    return ValidIndex(buildIndex) ? buildTable_[static_cast<size_t>(buildIndex)].name : kNoName;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode)
{
    if (!ValidIndex(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build table");
        return nullptr;
    }
    return Build(buildIndex, mode);
}

// Hands back an operation that is already finished, with succeeded left false. The callback runs
// before the caller receives that operation.
std::shared_ptr<AsyncOperation> SceneManager::Fail(std::string_view message, SceneCallback& done)
{
    Debug::LogError(message);
    auto operation = std::make_shared<AsyncOperation>();
    operation->isDone = true;
    operation->progress = 1.0f;
    if (done)
        done(false);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode, SceneCallback done)
{
    if (!ValidIndex(buildIndex))
        return Fail("Scene with build index " + std::to_string(buildIndex) + " is not in the build table", done);
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({true, buildIndex, nullptr, mode, kBackgroundFrames, operation, std::move(done)});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex, SceneCallback done)
{
    Scene* scene = GetSceneByBuildIndex(buildIndex);
    if (!scene)
        return Fail("Scene with build index " + std::to_string(buildIndex) + " is not loaded", done);
    return UnloadSceneAsync(scene, std::move(done));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene, SceneCallback done)
{
    // The pointer is only compared, not followed, until it is found in the list, so one to a scene
    // already gone ends in Fail.
    const bool known = std::any_of(loaded_.begin(), loaded_.end(), [scene](const auto& s) { return s.get() == scene; });
    if (!scene || !known)
        return Fail("Unloading a scene that is not loaded", done);
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({false, scene->buildIndex(), scene, LoadSceneMode::Additive, 1, operation, std::move(done)});
    return operation;
}

void SceneManager::Advance()
{
    // Operations complete in the order they were asked for; callbacks may queue more.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // The size is read again on each pass, so an operation queued by a callback is visited in
        // this same call: an unload added that way also completes now.
        Pending& pending = pending_[i];
        if (pending.operation->isDone)
            continue;
        // A load starts at 2: the first call leaves 1 and reports 0.9 * (1 - 1/2) = 0.45, the
        // second reaches 0 and builds. An unload starts at 1 and runs on its first visit.
        if (--pending.framesLeft > 0) {
            pending.operation->progress = 0.9f * (1.0f - static_cast<float>(pending.framesLeft) / kBackgroundFrames);
            continue;
        }
        if (pending.load) {
            Scene* scene = Build(pending.buildIndex, pending.mode);
            // Indexed afresh, because the builder or a sceneLoaded handler may queue operations
            // and make pending_ reallocate, which would leave the reference above dangling.
            Complete(pending_[i], scene != nullptr);
        } else {
            Scene* scene = pending.scene;
            // An operation that ran earlier, such as a Single load, may have removed this scene
            // since the unload was queued; the unload then completes as failed.
            const bool stillLoaded =
                std::any_of(loaded_.begin(), loaded_.end(), [scene](const auto& s) { return s.get() == scene; });
            if (stillLoaded)
                Unload(*scene);
            Complete(pending_[i], stillLoaded);
        }
    }
    // Finished entries go only after the loop, so the indices stay valid while it runs.
    std::erase_if(pending_, [](const Pending& p) { return p.operation->isDone; });
}

void SceneManager::Complete(Pending& pending, bool succeeded)
{
    pending.operation->progress = 1.0f;
    pending.operation->isDone = true;
    pending.operation->succeeded = succeeded;
    // Moved out before the call, since the callback may queue more work and move the entries;
    // pending must not be touched once it has run.
    SceneCallback done = std::move(pending.done);
    if (done)
        done(succeeded);
}

Scene* SceneManager::Build(int buildIndex, LoadSceneMode mode)
{
    // The scene joins the list before it is built, because Unload looks it up there if the builder
    // fails.
    loaded_.push_back(std::make_unique<Scene>(buildIndex, buildTable_[static_cast<size_t>(buildIndex)].name));
    Scene* scene = loaded_.back().get();

    // Objects are woken only after the builder made all of them.
    Scene* previousBuilding = building_;
    // The former value is put back afterwards, so a builder that loads another scene goes on
    // filling its own.
    building_ = scene;
    world_.BeginBuild();
    const bool built = buildTable_[static_cast<size_t>(buildIndex)].builder(*scene);
    building_ = previousBuilding;
    if (!built) {
        // The scenes already loaded stay: a failed load changes nothing. Its own objects were
        // never woken, so they get no calls at all.
        Unload(*scene);
        world_.EndBuild();
        Debug::LogError("Scene '" + NameAt(buildIndex) + "' could not be loaded");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single)
        UnloadAllBut(*scene);
    // No scene is active only after the last loaded one was unloaded; otherwise an additive load
    // leaves the active scene as it is.
    if (!active_)
        active_ = scene;
    // Set before EndBuild, so whatever runs there already sees the scene as loaded, with its load
    // time.
    scene->loaded_ = true;
    scene->loadTime_ = world_.time.time;
    world_.EndBuild();
    sceneLoaded.Raise(*scene, mode);
    return scene;
}

void SceneManager::UnloadAllBut(Scene& kept)
{
    // Walks backwards and checks the index again, as a sceneUnloaded handler may remove further
    // scenes meanwhile.
    for (size_t i = loaded_.size(); i-- > 0;)
        if (i < loaded_.size() && loaded_[i].get() != &kept)
            Unload(*loaded_[i]);
    // Set last, since unloading the active scene hands that role to the front of the list.
    active_ = &kept;
}

void SceneManager::Unload(Scene& scene)
{
    // Destroy the scene's root objects (and with them their children) right away.
    for (size_t i = world_.objects_.size(); i-- > 0;) {
        // Destroying one root may shrink the list by several entries, which can leave the index
        // past its end.
        if (i >= world_.objects_.size())
            continue;
        GameObject& object = *world_.objects_[i];
        if (object.scene() == &scene && !object.transform().parent())
            world_.DestroyNow(object);
    }
    // A scene whose builder failed never had this flag set, so it leaves without a sceneUnloaded
    // event.
    const bool wasLoaded = scene.loaded_;
    scene.loaded_ = false;
    if (wasLoaded)
        sceneUnloaded.Raise(scene);
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == &scene; });
    // Ownership is taken out of the list so that the Scene lives until this function returns,
    // after the active scene has been replaced.
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    if (active_ == &scene)
        active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

bool SceneManager::SetActiveScene(Scene* scene)
{
    // The persistent scene counts as loaded, so it needs a test of its own to be refused.
    if (!scene || !scene->isLoaded() || scene == persistent_.get())
        return false;
    active_ = scene;
    return true;
}

bool SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene)
{
    if (object.transform().parent() || !scene.isLoaded() || &scene == persistent_.get()) {
        Debug::LogError("Only a root object moves, and only into a loaded scene");
        return false;
    }
    world_.SetScene(object, &scene);
    return true;
}

Scene* SceneManager::GetSceneAt(int position) const
{
    if (position < 0 || position >= sceneCount())
        return nullptr;
    return loaded_[static_cast<size_t>(position)].get();
}

// Negative indices match nothing, which keeps -1 from finding the untitled scene. If a scene is
// loaded twice, the one loaded first is returned.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const
{
    for (const auto& scene : loaded_)
        if (scene->buildIndex() == buildIndex && buildIndex >= 0)
            return scene.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    for (const auto& scene : loaded_)
        if (scene->name() == name)
            return scene.get();
    return nullptr;
}

} // namespace engine
