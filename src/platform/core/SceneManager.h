#pragma once
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// The build table and the loaded scenes of a world. Loads and unloads run in the
// background over a few frames; the world advances them once a frame, before any first frame.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Build table: index = position of the entry.
    int AddToBuildTable(std::string_view name, SceneBuilder builder);
    int buildTableSize() const { return static_cast<int>(buildTable_.size()); }
    // -1 when no scene has that name.
    int BuildIndexOf(std::string_view name) const;
    const std::string& NameAt(int buildIndex) const;

    // Immediate load: the scene is built and running when this returns. Null on failure.
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Background load; 'done' learns whether it worked, also for a bad index.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single,
                                                   SceneCallback done = {});
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex, SceneCallback done = {});
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene, SceneCallback done = {});

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    // Loaded scenes by position, in load order.
    Scene* GetSceneAt(int position) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(std::string_view name) const;
    // Moves a root object (with its children) into a loaded scene, as when a part made for a
    // level while another scene is active must go with that level; false (logged) for a
    // child object or a scene that is not loaded.
    bool MoveGameObjectToScene(GameObject& object, Scene& scene);
    // The scene of objects that survive scene changes; not among the loaded scenes.
    Scene* persistentScene() const { return persistent_.get(); }

    // Raised after a scene's objects are created and enabled, before the load's callback.
    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // Called by the world once a frame.
    void Advance();
    // The scene objects are created in: the one being built, else the active scene.
    Scene* TargetScene() const { return building_ ? building_ : active_; }

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    struct Pending {
        bool load = true;
        int buildIndex = -1;
        Scene* scene = nullptr; // for unloads
        LoadSceneMode mode = LoadSceneMode::Single;
        int framesLeft = 0;
        std::shared_ptr<AsyncOperation> operation;
        SceneCallback done;
    };

    bool ValidIndex(int buildIndex) const { return buildIndex >= 0 && buildIndex < buildTableSize(); }
    Scene* Build(int buildIndex, LoadSceneMode mode);
    void Unload(Scene& scene);
    void UnloadAllBut(Scene& kept);
    void Complete(Pending& pending, bool succeeded);
    std::shared_ptr<AsyncOperation> Fail(std::string_view message, SceneCallback& done);

    World& world_;
    std::vector<Entry> buildTable_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<Pending> pending_;
};

} // namespace engine
