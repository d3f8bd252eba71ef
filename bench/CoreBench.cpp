#include "AllocationCounter.h"
#include "core/ObjectPooler.h"
#include "platform/core/Event.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using engine::World;

namespace {

constexpr int kComponents = 10000;

class Spinner : public engine::Component {
public:
    float angle = 0.0f;
    void Update() override { angle += time().deltaTime; }
};

// One frame of 10,000 updating components, per component.
void BM_WorldStepUpdates(benchmark::State& state)
{
    World world;
    for (int i = 0; i < kComponents; ++i)
        world.CreateGameObject("spinner")->AddComponent<Spinner>();
    world.Step(1.0f / 60.0f);
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_WorldStepUpdates);

// The floor: a plain loop of virtual calls over the same components.
void BM_PlainVirtualLoop(benchmark::State& state)
{
    World world;
    std::vector<engine::Component*> components;
    for (int i = 0; i < kComponents; ++i)
        components.push_back(world.CreateGameObject("spinner")->AddComponent<Spinner>());
    world.Step(1.0f / 60.0f);
    for (auto _ : state)
        for (engine::Component* c : components)
            c->Update();
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop);

engine::Event<int> gTicked;

// Steady play: routines that wait and restart, delayed calls, event raises.
class Busy : public engine::Component {
public:
    int ticks = 0;
    void Start() override
    {
        gTicked.Add(this, &Busy::OnTick);
        InvokeRepeating(&Busy::Tick, 0.0f, 0.05f);
        StartCoroutine(Loop());
    }
    void Update() override { gTicked.Raise(ticks); }
    void Tick() { ++ticks; }
    void OnTick(int) {}
    engine::Coroutine Loop()
    {
        for (;;) {
            co_await engine::WaitForSeconds{0.1f};
            StartCoroutine(Short());
            co_await engine::NextFrame{};
        }
    }
    engine::Coroutine Short() { co_await engine::WaitForSecondsRealtime{0.05f}; }
};

void BM_AllocationsPerStep(benchmark::State& state)
{
    World world;
    for (int i = 0; i < 200; ++i)
        world.CreateGameObject("busy")->AddComponent<Busy>();
    world.StepFrames(120, 1.0f / 60.0f); // warm up pools and lists
    const uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerStep);

struct Subscriber {
    int sum = 0;
    void On(int v) { sum += v; }
};

void BM_RaiseWith300Subscribers(benchmark::State& state)
{
    World world;
    engine::Event<int> event;
    std::vector<Subscriber> subscribers(300);
    for (Subscriber& s : subscribers)
        event.Add(&s, &Subscriber::On);
    for (auto _ : state)
        event.Raise(1);
    benchmark::DoNotOptimize(subscribers[0].sum);
}
BENCHMARK(BM_RaiseWith300Subscribers);

void BM_GetPooledObjectOf500(benchmark::State& state)
{
    World world;
    engine::Template bullet{"bullet", [](World& w) { return w.CreateGameObject("bullet"); }};
    engine::GameObject* object = world.CreateGameObject("pool");
    world.BeginBuild();
    auto* pool = object->AddComponent<slowfire::ObjectPooler>();
    pool->itemsToPool.push_back({&bullet, 500, false});
    world.EndBuild();
    // Half the pool in use, so each request walks past active objects.
    for (int i = 0; i < 250; ++i)
        pool->GetPooledObject(0)->SetActive(true);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        engine::GameObject* taken = pool->GetPooledObject(0);
        benchmark::DoNotOptimize(taken);
    }
    state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - before);
}
BENCHMARK(BM_GetPooledObjectOf500);

} // namespace

BENCHMARK_MAIN();
