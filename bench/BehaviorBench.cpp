// Behaviour trees: fifty trees of one asset ticking once a frame, each walking a few
// composites, decorators and tasks.
#include "AllocationCounter.h"
#include "Work.h"

#include "platform/behavior/BehaviorTree.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/BehaviorTypes.h"
#include "platform/behavior/TaskTypes.h"
#include "platform/core/World.h"
#include "platform/data/AssetType.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace engine;

constexpr int kTrees = 50;
constexpr float kFrame = 1.0f / 60.0f;

// Adds one to the tree's counter and succeeds: the work each tick proves it did.
class Count : public BehaviorTask {
public:
    SharedInt total;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("total", total);
    }

    TaskStatus OnUpdate() override
    {
        total.SetValue(total.Value() + 1);
        return TaskStatus::Success;
    }
};

// Every tick: a count, a selector whose first branch fails, a parallel of a wait and a count,
// and a count behind a cooldown; seven tasks and eight composites or decorators.
const char* const kTree = R"({
  "variables": [{"name": "updates", "type": "Int"}],
  "root": {"Repeat": {"repeatForever": true, "child": {"Sequence": {"children": [
    {"Count": {"total": {"name": "updates"}}},
    {"Selector": {"children": [
      {"Inverter": {"child": {"Count": {"total": {"name": "updates"}}}}},
      {"Parallel": {"children": [{"Wait": {"duration": {"value": 0.05}}}, {"Count": {"total": {"name": "updates"}}}]}}]}},
    {"Inverter": {"child": {"Cooldown": {"duration": 0.1, "child": {"Count": {"total": {"name": "updates"}}}}}}}
  ]}}}}
})";

void BM_FiftyTreesTicking(benchmark::State& state)
{
    TypeRegistry types;
    RegisterBehaviorTypes(types);
    AddTask<Count>(types);
    JsonValue json;
    std::string error;
    ParseJson(kTree, json, error);
    const AssetType* type = types.FindAsset("BehaviorTreeAsset");
    std::unique_ptr<Asset> asset = type->create();
    LoadContext context("the benchmark's tree", types);
    if (!type->read(*asset, json, context, FieldPath{nullptr, "Patrol"})) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    World world;
    std::array<BehaviorTree*, kTrees> trees{};
    world.BeginBuild();
    for (BehaviorTree*& tree : trees) {
        tree = world.CreateGameObject("Enemy")->AddComponent<BehaviorTree>();
        tree->tree = static_cast<BehaviorTreeAsset*>(asset.get());
    }
    world.EndBuild();
    world.StepFrames(60, kFrame);
    const auto updates = [&] {
        long total = 0;
        for (const BehaviorTree* tree : trees)
            total += tree->GetVariable("updates")->intValue;
        return total;
    };
    const long before = updates();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t start = bench::AllocationCount();
        world.Step(kFrame);
        allocations += bench::AllocationCount() - start;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    const long taskUpdates = updates() - before;
    bench::ReportWork(state, "task_updates_per_frame", static_cast<double>(taskUpdates) / frames, taskUpdates > 0);
}
BENCHMARK(BM_FiftyTreesTicking)->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace

BENCHMARK_MAIN();
