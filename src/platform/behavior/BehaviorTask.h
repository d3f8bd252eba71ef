#pragma once
#include <cstdint>

namespace engine {

class BehaviorTree;
class GameObject;
class Transform;
class World;
struct Time;

// What a task or a node reports; the numbers are those game code compares with.
enum class TaskStatus : uint8_t { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

// A leaf of a behaviour tree, registered by type name for tree assets (AddTask<T>, TaskTypes.h)
// with its designer fields in Reflect. Each tree running an asset has copies of its own, made
// when the tree is built, so a task may keep state between calls. Tasks run on the tree's
// tick, after Update, and read the scaled clock.
class BehaviorTask {
public:
    virtual ~BehaviorTask() = default;

    // Once, when the tree is built: find components here.
    virtual void OnAwake() {}
    // The task becomes the running one.
    virtual void OnStart() {}
    // Every tick while it runs: Running to go on, Success or Failure to finish.
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    // It finished, or its tree stopped or moved on while it ran.
    virtual void OnEnd() {}
    // Its tree was paused (true) or resumed (false) while it ran.
    virtual void OnPause(bool paused) { (void)paused; }
    // Its tree starts from the root after a stop or a restart (not when it loops).
    virtual void OnReset() {}

    BehaviorTree& tree() const { return *tree_; }
    GameObject& gameObject() const;
    Transform& transform() const;
    World& world() const;
    const Time& time() const;

protected:
    BehaviorTask() = default;
    BehaviorTask(const BehaviorTask&) = default;
    BehaviorTask& operator=(const BehaviorTask&) = default;

private:
    friend class BehaviorTree;
    BehaviorTree* tree_ = nullptr;
};

} // namespace engine
