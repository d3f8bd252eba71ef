#pragma once
#include "platform/behavior/BehaviorTask.h"
#include "platform/behavior/BehaviorVariable.h"
#include "platform/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class BehaviorTreeAsset;

// Runs a tree asset on its object: its own copy of the asset's tasks and variables, built
// when the object wakes, ticked once a frame after Update (BehaviorSystem, in the order the
// trees were enabled) on scaled time. A stopped tree ends its running tasks (OnEnd); a paused
// one keeps them. Calls that stop or restart a tree from inside its own tick take effect when
// the tick returns. Nothing is allocated per tick.
class BehaviorTree : public Component {
public:
    BehaviorTreeAsset* tree = nullptr;
    bool startWhenEnabled = true;
    bool pauseWhenDisabled = false;   // disabling pauses it rather than stopping it
    bool restartWhenComplete = false; // a finished tree starts again at the next tick
    std::vector<BehaviorVariable> variables; // starting values that replace the asset's, by name

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("tree", tree);
        v.Field("startWhenEnabled", startWhenEnabled);
        v.Field("pauseWhenDisabled", pauseWhenDisabled);
        v.Field("restartWhenComplete", restartWhenComplete);
        v.Field("variables", variables);
    }

    BehaviorTree();
    ~BehaviorTree() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts the tree from its root, or resumes it when paused.
    void EnableBehavior();
    // Stops the tree (its running tasks end), or with 'pause' keeps them for EnableBehavior.
    void DisableBehavior(bool pause = false);
    void Restart();
    bool IsRunning() const { return state_ == State::Running; }
    bool IsPaused() const { return state_ == State::Paused; }
    // The root's last result: Running while it runs, Success or Failure once it finished.
    TaskStatus status() const;

    // A variable by name; null (logged) when the tree has none.
    const BehaviorVariable* GetVariable(std::string_view name) const;
    // False (logged) when the tree has no such variable or it holds another type.
    bool SetVariableValue(std::string_view name, float value);
    bool SetVariableValue(std::string_view name, int value);
    bool SetVariableValue(std::string_view name, bool value);
    bool SetVariableValue(std::string_view name, const Vector3& value);
    bool SetVariableValue(std::string_view name, GameObject* value);

    // One tick of the running tree (BehaviorSystem).
    void Tick();

private:
    enum class State { Inactive, Running, Paused };
    enum class Pending { None, Stop, Restart };
    struct Node;

    void Build();
    void ApplyOverrides();
    void StartFromRoot();
    void Stop();
    void Pause(bool paused);
    TaskStatus Run(int index);
    TaskStatus Step(int index);
    TaskStatus StepComposite(int index);
    TaskStatus StepParallel(int index);
    TaskStatus StepDecorator(int index);
    void Begin(int index);
    void Finish(int index, TaskStatus result);
    void Abort(int index);
    int ChildAt(int index, int position) const;
    void Shuffle(int index);
    BehaviorVariable* FindVariable(std::string_view name, VariableType type);
    template <class T>
    bool Set(std::string_view name, const T& value);

    std::vector<Node> nodes_;
    std::vector<int> order_; // every composite's children, in the order it runs them
    std::vector<BehaviorVariable> values_;
    State state_ = State::Inactive;
    Pending pending_ = Pending::None;
    bool ticking_ = false;
};

} // namespace engine
