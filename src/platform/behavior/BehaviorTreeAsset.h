#pragma once
#include "platform/behavior/BehaviorTask.h"
#include "platform/behavior/BehaviorVariable.h"
#include "platform/core/Asset.h"

#include <memory>
#include <vector>

namespace engine {

class TypeRegistry;
struct TaskType;

enum class BehaviorNodeKind : uint8_t {
    Task,
    // Composites: run their children in order (a random order for RandomSelector).
    Sequence,       // fails at the first child that fails, succeeds when all succeed
    Selector,       // succeeds at the first child that succeeds, fails when all fail
    Parallel,       // runs every child each tick; fails when one fails, succeeds when all succeed
    RandomSelector, // a selector over a new shuffle of its children each time it starts
    // Decorators: one child.
    Inverter,     // success and failure swapped
    Repeat,       // runs its child 'count' times (or forever), one run per tick at most
    UntilFailure, // runs its child again until it fails, then succeeds
    Cooldown,     // after its child finishes, fails at once for 'duration' scaled seconds
};

// A behaviour tree as designer data, shared by every BehaviorTree component that runs it.
// In an assets file: {"type": "BehaviorTreeAsset", "variables": [...], "root": node}, where a
// node is {"Sequence": {"children": [node, ...]}}, {"Repeat": {"count": 3, "child": node}} (also
// "repeatForever", "endOnFailure"), {"Cooldown": {"duration": 2, "child": node}}, or a task by its
// registered class name with its fields: {"Wait": {"duration": {"value": 1}}}. An unknown task,
// field or variable fails the load with the file and the path; "root": null is a tree of no
// nodes, which does nothing.
class BehaviorTreeAsset final : public Asset {
public:
    // Nodes in depth-first order: a node's children follow it, each with its own subtree.
    struct Node {
        BehaviorNodeKind kind = BehaviorNodeKind::Task;
        int subtreeSize = 1; // this node and everything under it
        int childCount = 0;
        int count = 1;       // Repeat
        bool repeatForever = false;
        bool endOnFailure = false;
        float duration = 0.0f;               // Cooldown, scaled seconds
        const TaskType* taskType = nullptr;  // Task
        std::unique_ptr<BehaviorTask> task;  // Task: the copy trees clone
    };

    std::vector<BehaviorVariable> variables;
    const std::vector<Node>& nodes() const { return nodes_; }

    // Registers the asset type with its reader (the nodes are not plain fields).
    static void Register(TypeRegistry& types);

private:
    friend class BehaviorTreeReader;
    friend class BehaviorTreeWriter;
    std::vector<Node> nodes_;
};

} // namespace engine
