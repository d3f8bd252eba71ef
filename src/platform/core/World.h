#pragma once
#include "platform/core/Component.h"
#include "platform/core/CoroutineScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Random.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// Everything of one running game: scenes, objects, the clock, timed routines, delayed calls
// and the engine services. One world is current at a time; destroying it destroys its
// objects and resets every world static (static events, single instances), so each test
// and each new game starts clean. The frame order is written down in Lifecycle.h.
class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    // Advances one frame of 'unscaledDeltaSeconds' real seconds.
    void Step(float unscaledDeltaSeconds);
    // Steps 'frames' frames of equal length; handy in tests.
    void StepFrames(int frames, float unscaledDeltaSeconds);

    Time time;
    Random random;
    SceneManager& scenes() { return *scenes_; }
    CoroutineScheduler& coroutines() { return coroutines_; }

    // A new active object with no components, in the scene being built or the active scene.
    GameObject* CreateGameObject(std::string_view name);
    // Builds a copy of the template; woken and enabled after the whole hierarchy exists.
    // With a parent the template's local pose is kept under it.
    GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Marks an object or component for destruction at the end of this frame (or after
    // 'delaySeconds' of scaled time). Handles to it read empty from the moment it is marked.
    void Destroy(Object* target, float delaySeconds = 0.0f);
    // Moves a root object (with its children) to the scene that survives scene changes.
    void DontDestroyOnLoad(GameObject* object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The first active object with the tag, or null; builds no list.
    GameObject* FindGameObjectWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Engine services, one per type.
    template <class T, class... A>
    T& AddSystem(A&&... args);
    template <class T>
    T* GetSystem() const;

    // Between these, nothing is woken: objects created and components added (also on live
    // objects) get Awake and OnEnable at EndBuild, so their fields can be set first.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }
    // Wakes an inactive object and its children ahead of their first activation (Awake only):
    // a pool prepares what it creates at load, so handing an object out allocates nothing.
    void Prepare(GameObject& object);

    // Calls OnApplicationQuit on every live component.
    void Quit();
    // Asks the app to end after this frame (a quit button); the loops stop on it.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The app went to the background (true) or came back (false): OnApplicationPause on every
    // live component, once per change.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // Lifecycle plumbing used by GameObject, Component and SceneManager.
    void OnComponentAttached(Component& component);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void RefreshActivation(GameObject& object);
    void DestroyNow(GameObject& object);
    void ScheduleCall(Component& owner, Component::Method method, float delay, float repeat);
    void CancelCalls(const Component& owner, Component::Method method);
    bool HasPendingCall(const Component& owner, Component::Method method) const;

private:
    struct DelayedCall {
        ObjectId owner;
        Component* target;
        Component::Method method;
        double due;
        float repeat; // < 0: once
        bool cancelled;
    };
    struct DelayedDestroy {
        ObjectId target;
        double due;
    };
    struct UpdateList {
        std::vector<Component*> items;
        bool dirty = false;
    };

    void RunStarts();
    void RunFixedSteps();
    void RunHook(UpdateList& list, int Component::*slot, void (Component::*hook)());
    void RunDelayedCalls();
    void RunDestruction();
    bool ShouldBeActive(const GameObject& object) const;
    void Wake(GameObject& object);
    void ActivateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void Deactivate(GameObject& object);
    void AddToList(UpdateList& list, Component& component, int Component::*slot);
    void RemoveFromList(UpdateList& list, Component& component, int Component::*slot);
    void CompactList(UpdateList& list, int Component::*slot);
    void MarkDestroyed(GameObject& object);
    void RemoveObject(GameObject& object);
    void SetScene(GameObject& object, Scene* scene);
    friend class SceneManager;
    friend class GameObject;

    World* previous_;
    CoroutineScheduler coroutines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<std::type_index> systemTypes_;
    UpdateList updates_;
    UpdateList lateUpdates_;
    UpdateList fixedUpdates_;
    std::vector<ObjectId> startQueue_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Object*> destroyQueue_;
    std::vector<GameObject*> buildBatch_;
    std::vector<GameObject*> destroyedHierarchy_; // reused by DestroyNow
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    bool applicationPaused_ = false;
    int delayedCallWalk_ = 0;
    double fixedAccumulator_ = 0.0;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const
{
    for (const auto& object : objects_) {
        if (object->IsDestroyed() || !object->live_ || (!includeInactive && !object->activeInHierarchy()))
            continue;
        if (T* found = object->GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> found;
    for (const auto& object : objects_)
        if (!object->IsDestroyed() && object->live_ && (includeInactive || object->activeInHierarchy()))
            object->GetComponents(found);
    return found;
}

template <class T, class... A>
T& World::AddSystem(A&&... args)
{
    auto system = std::make_unique<T>(std::forward<A>(args)...);
    T& raw = *system;
    systems_.push_back(std::move(system));
    systemTypes_.emplace_back(typeid(T));
    return raw;
}

template <class T>
T* World::GetSystem() const
{
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systemTypes_[i] == std::type_index(typeid(T)))
            return static_cast<T*>(systems_[i].get());
    return nullptr;
}

} // namespace engine
