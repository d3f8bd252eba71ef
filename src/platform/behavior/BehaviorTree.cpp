/*
 * Runs a behaviour tree held as a flat array in depth-first order, walking it from index 0 on each
 * tick. Run is the way into a node: it calls Begin unless the node is already running, then Step,
 * which calls Run again for children, and Finish once the result is not Running. Each node's
 * status and cursor carry a run over to the next tick. Build has to fill the arrays before a
 * start, and they keep their size afterwards, so references into them hold during the recursion.
 */
#include "platform/behavior/BehaviorTree.h"

#include "platform/behavior/BehaviorSystem.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/TaskTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

#include <utility>

namespace engine {

using Kind = BehaviorNodeKind;

namespace {
bool IsComposite(Kind kind)
{
    return kind == Kind::Sequence || kind == Kind::Selector || kind == Kind::Parallel || kind == Kind::RandomSelector;
}
} // namespace

// One node's state in this tree. The design belongs to the asset, whose node array must stay alive
// and unmoved while the tree uses it.
struct BehaviorTree::Node {
    const BehaviorTreeAsset::Node* design = nullptr;
    std::unique_ptr<BehaviorTask> task;
    TaskStatus status = TaskStatus::Inactive;
    int cursor = 0;       // composites: the child being run; Repeat: the runs done
    int firstOrder = 0;   // composites: where their children start in order_
    double readyAt = 0.0; // Cooldown: scaled time from which its child may run again
    bool blocked = false; // Cooldown: this run fails at once
};

// Defined here, where Node is complete, since a vector of Node cannot be destroyed with the type
// only declared.
BehaviorTree::BehaviorTree() = default;
BehaviorTree::~BehaviorTree() = default;

void BehaviorTree::Awake()
{
    if (!tree) {
        Debug::LogError("BehaviorTree on '" + gameObject().name() + "': no tree asset to run");
        return;
    }
    Build();
}

void BehaviorTree::OnEnable()
{
    BehaviorSystem::Ensure(world()).Add(*this);
    if (startWhenEnabled)
        EnableBehavior();
}

void BehaviorTree::OnDisable()
{
    // Inside the tree's own tick a stop is only queued; Tick still carries it out at its end,
    // though the tree has left the system by then.
    DisableBehavior(pauseWhenDisabled);
    if (BehaviorSystem* system = world().GetSystem<BehaviorSystem>())
        system->Remove(*this);
}

void BehaviorTree::Build()
{
    const auto& designed = tree->nodes();
    // Sized before references are taken. The values are complete too, overrides included, before
    // tasks are bound to them.
    nodes_.resize(designed.size());
    values_ = tree->variables;
    ApplyOverrides();
    for (size_t i = 0; i < designed.size(); ++i) {
        Node& node = nodes_[i];
        node.design = &designed[i];
        if (node.design->kind == Kind::Task) {
            node.task = node.design->taskType->clone(*node.design->task);
            node.task->tree_ = this;
            VariableBinder binder(values_, nullptr, nullptr);
            node.design->taskType->bind(*node.task, binder);
        }
        if (IsComposite(node.design->kind)) {
            node.firstOrder = static_cast<int>(order_.size());
            // The first child follows its parent, and each next one lies past the whole subtree
            // before it. For a composite at 0 whose children have sizes 2 and 1, order_ gets 1,
            // then 3.
            for (int child = static_cast<int>(i) + 1, k = 0; k < node.design->childCount; ++k) {
                order_.push_back(child);
                child += designed[static_cast<size_t>(child)].subtreeSize;
            }
        }
    }
    // A second pass, so OnAwake finds every node, binding and child order in place.
    for (Node& node : nodes_)
        if (node.task)
            node.task->OnAwake();
}

void BehaviorTree::ApplyOverrides()
{
    // An entry that fits no asset variable is logged by FindVariable and skipped, so values_ never
    // grows and bound tasks keep their places.
    for (const BehaviorVariable& wanted : variables) {
        BehaviorVariable* variable = FindVariable(wanted.name, wanted.type);
        if (variable)
            *variable = wanted;
    }
}

void BehaviorTree::EnableBehavior()
{
    if (nodes_.empty())
        return;
    if (state_ == State::Paused)
        Pause(false);
    else if (state_ == State::Inactive)
        StartFromRoot();
}

void BehaviorTree::DisableBehavior(bool pause)
{
    // A pause takes effect at once, even inside a tick, which still runs to its end. A stop inside
    // a tick waits, because Abort would reset nodes that Run is still stepping through.
    if (pause && state_ == State::Running)
        Pause(true);
    else if (!pause && state_ != State::Inactive) {
        if (ticking_)
            pending_ = Pending::Stop;
        else
            Stop();
    }
}

void BehaviorTree::Restart()
{
    if (nodes_.empty())
        return;
    if (ticking_) {
        pending_ = Pending::Restart;
        return;
    }
    Stop();
    StartFromRoot();
}

// Between a start and the first tick this is Inactive although IsRunning is true.
TaskStatus BehaviorTree::status() const { return nodes_.empty() ? TaskStatus::Inactive : nodes_.front().status; }

void BehaviorTree::StartFromRoot()
{
    for (Node& node : nodes_) {
        node.status = TaskStatus::Inactive;
        // No time is below minus infinity, so a fresh start clears the cooldowns. A tree looping
        // through restartWhenComplete does not pass here and keeps them.
        node.readyAt = -Mathf::Infinity;
        if (node.task)
            node.task->OnReset();
    }
    state_ = State::Running;
}

void BehaviorTree::Stop()
{
    Abort(0);
    state_ = State::Inactive;
}

void BehaviorTree::Pause(bool paused)
{
    state_ = paused ? State::Paused : State::Running;
    for (Node& node : nodes_)
        if (node.task && node.status == TaskStatus::Running)
            node.task->OnPause(paused);
}

void BehaviorTree::Tick()
{
    if (state_ != State::Running)
        return;
    ticking_ = true;
    const TaskStatus result = Run(0);
    ticking_ = false;
    // With restartWhenComplete the state stays as it is. The root's status is no longer Running,
    // so the next Run begins it again.
    if (result != TaskStatus::Running && !restartWhenComplete)
        state_ = State::Inactive;
    // Handled after ticking_ is cleared, or Restart would only queue itself again. If the tree
    // finished in this same tick, Stop finds no task to end, while a restart still starts it anew.
    const Pending pending = std::exchange(pending_, Pending::None);
    if (pending == Pending::Stop)
        Stop();
    else if (pending == Pending::Restart)
        Restart();
}

TaskStatus BehaviorTree::Run(int index)
{
    if (nodes_[static_cast<size_t>(index)].status != TaskStatus::Running)
        Begin(index);
    const TaskStatus result = Step(index);
    if (result != TaskStatus::Running)
        Finish(index, result);
    return result;
}

void BehaviorTree::Begin(int index)
{
    Node& node = nodes_[static_cast<size_t>(index)];
    node.status = TaskStatus::Running;
    node.cursor = 0;
    const Kind kind = node.design->kind;
    // Shuffled once per run, before a child starts, so cursor means the same child on later ticks.
    if (kind == Kind::RandomSelector)
        Shuffle(index);
    if (kind == Kind::Cooldown)
        node.blocked = time().time < node.readyAt;
    // A composite starts its children afresh, so a parallel knows which finished this run.
    for (int position = 0; position < node.design->childCount; ++position)
        nodes_[static_cast<size_t>(ChildAt(index, position))].status = TaskStatus::Inactive;
    if (node.task)
        node.task->OnStart();
}

void BehaviorTree::Finish(int index, TaskStatus result)
{
    Node& node = nodes_[static_cast<size_t>(index)];
    node.status = result;
    if (node.task)
        node.task->OnEnd();
}

void BehaviorTree::Abort(int index)
{
    // Deepest first: in depth-first order every node's subtree follows it.
    const int last = index + nodes_[static_cast<size_t>(index)].design->subtreeSize - 1;
    // With index 2 and a subtree of 3 nodes this visits 4, 3, 2. Finished nodes are passed over,
    // so they get no second OnEnd.
    for (int i = last; i >= index; --i) {
        Node& node = nodes_[static_cast<size_t>(i)];
        if (node.status != TaskStatus::Running)
            continue;
        node.status = TaskStatus::Inactive;
        if (node.task)
            node.task->OnEnd();
    }
}

TaskStatus BehaviorTree::Step(int index)
{
    Node& node = nodes_[static_cast<size_t>(index)];
    switch (node.design->kind) {
    case Kind::Task: return node.task->OnUpdate();
    case Kind::Sequence:
    case Kind::Selector:
    case Kind::RandomSelector: return StepComposite(index);
    case Kind::Parallel: return StepParallel(index);
    case Kind::Inverter:
    case Kind::Repeat:
    case Kind::UntilFailure:
    case Kind::Cooldown: return StepDecorator(index);
    }
    return TaskStatus::Failure;
}

// A sequence goes on while children succeed; a selector while they fail.
TaskStatus BehaviorTree::StepComposite(int index)
{
    Node& node = nodes_[static_cast<size_t>(index)];
    const TaskStatus goOn = node.design->kind == Kind::Sequence ? TaskStatus::Success : TaskStatus::Failure;
    // Several children can finish in one tick. A running one keeps the cursor: if child 0 of a
    // sequence succeeded and child 1 is running, the next tick resumes child 1 without asking
    // child 0 again.
    while (node.cursor < node.design->childCount) {
        const TaskStatus result = Run(ChildAt(index, node.cursor));
        if (result != goOn)
            return result;
        ++node.cursor;
    }
    return goOn;
}

TaskStatus BehaviorTree::StepParallel(int index)
{
    const Node& node = nodes_[static_cast<size_t>(index)];
    bool running = false;
    for (int position = 0; position < node.design->childCount; ++position) {
        const int child = ChildAt(index, position);
        const TaskStatus before = nodes_[static_cast<size_t>(child)].status;
        // Finished in an earlier tick of this run; calling Run would begin it afresh.
        if (before == TaskStatus::Success || before == TaskStatus::Failure)
            continue;
        const TaskStatus result = Run(child);
        if (result == TaskStatus::Failure) {
            // One failure ends the whole node: siblings still running get OnEnd, while the failed
            // child is skipped because Finish has already set its status.
            for (int other = 0; other < node.design->childCount; ++other)
                Abort(ChildAt(index, other));
            return TaskStatus::Failure;
        }
        running = running || result == TaskStatus::Running;
    }
    return running ? TaskStatus::Running : TaskStatus::Success;
}

TaskStatus BehaviorTree::StepDecorator(int index)
{
    Node& node = nodes_[static_cast<size_t>(index)];
    if (node.design->kind == Kind::Cooldown && node.blocked)
        return TaskStatus::Failure;
    const TaskStatus result = Run(index + 1);
    if (result == TaskStatus::Running)
        return result;
    switch (node.design->kind) {
    case Kind::Inverter: return result == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
    case Kind::Repeat:
        // Counts finished runs, failed ones included. With count 3, the first two give Running and
        // the third Success.
        ++node.cursor;
        if (node.design->endOnFailure && result == TaskStatus::Failure)
            return TaskStatus::Failure;
        // The next run starts at the next tick, so a repeat never spins within one.
        return node.design->repeatForever || node.cursor < node.design->count ? TaskStatus::Running : TaskStatus::Success;
    case Kind::UntilFailure: return result == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Running;
    case Kind::Cooldown:
        // The wait runs from the child's end, whatever its result. An end at 10 with duration 5
        // gives 15: a run begun at 12 fails, one at 15 goes ahead. An aborted child sets no wait.
        node.readyAt = time().time + node.design->duration;
        return result;
    default: return result;
    }
}

int BehaviorTree::ChildAt(int index, int position) const
{
    const Node& node = nodes_[static_cast<size_t>(index)];
    if (IsComposite(node.design->kind))
        return order_[static_cast<size_t>(node.firstOrder + position)];
    return index + 1;
}

void BehaviorTree::Shuffle(int index)
{
    const Node& node = nodes_[static_cast<size_t>(index)];
    int* children = &order_[static_cast<size_t>(node.firstOrder)];
    // Swaps stay within this node's slice of order_, which relies on Range leaving out its upper
    // bound. The slice starts from the last run's order, not the asset's.
    for (int i = node.design->childCount - 1; i > 0; --i)
        std::swap(children[i], children[world().random.Range(0, i + 1)]);
}

BehaviorVariable* BehaviorTree::FindVariable(std::string_view name, VariableType type)
{
    for (BehaviorVariable& variable : values_)
        if (variable.name == name) {
            if (variable.type == type)
                return &variable;
            Debug::LogError("BehaviorTree on '" + gameObject().name() + "': the variable \"" + std::string(name) +
                            "\" holds another type");
            return nullptr;
        }
    Debug::LogError("BehaviorTree on '" + gameObject().name() + "': no variable \"" + std::string(name) + "\"");
    return nullptr;
}

const BehaviorVariable* BehaviorTree::GetVariable(std::string_view name) const
{
    for (const BehaviorVariable& variable : values_)
        if (variable.name == name)
            return &variable;
    Debug::LogError("BehaviorTree on '" + gameObject().name() + "': no variable \"" + std::string(name) + "\"");
    return nullptr;
}

// T has to match the variable's type, with no conversion: an int given for a float variable takes
// the int overload, is logged and returns false.
template <class T>
bool BehaviorTree::Set(std::string_view name, const T& value)
{
    BehaviorVariable* variable = FindVariable(name, VariableTypeOf<T>());
    if (variable)
        variable->As<T>() = value;
    return variable != nullptr;
}

bool BehaviorTree::SetVariableValue(std::string_view name, float value) { return Set(name, value); }
bool BehaviorTree::SetVariableValue(std::string_view name, int value) { return Set(name, value); }
bool BehaviorTree::SetVariableValue(std::string_view name, bool value) { return Set(name, value); }
bool BehaviorTree::SetVariableValue(std::string_view name, const Vector3& value) { return Set(name, value); }
bool BehaviorTree::SetVariableValue(std::string_view name, GameObject* value)
{
    return Set(name, Handle<GameObject>(value));
}

} // namespace engine
