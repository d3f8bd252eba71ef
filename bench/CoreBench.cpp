#include "VirtualLoopFloor.h"
#include "Work.h"
#include "core/ObjectPooler.h"
#include "platform/core/Event.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using engine::World;

namespace {

constexpr int kComponents = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class Spinner : public engine::Component {
public:
    double angle = 0.0;
    void Update() override { angle += time().deltaTime; }
};

double TotalAngle(const std::vector<Spinner*>& spinners)
{
    double total = 0.0;
    for (const Spinner* spinner : spinners)
        total += spinner->angle;
    return total;
}

// Updates per frame, read back from how far the angles moved.
double UpdatesPerFrame(double angleMoved, int64_t frames)
{
    return std::round(angleMoved / (static_cast<double>(kFrame) * static_cast<double>(frames)));
}

bool AllUpdated(double updatesPerFrame) { return updatesPerFrame == kComponents; }

// One frame of 10,000 updating components, each on its own object as in play, timed beside
// the floor (bench/VirtualLoopFloor.h) in the same iterations.
void BM_WorldStepUpdates(benchmark::State& state)
{
    World world;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kComponents; ++i)
        spinners.push_back(world.CreateGameObject("spinner")->AddComponent<Spinner>());
    bench::VirtualLoopFloor floor(kComponents, world.time); // reads the same clock
    world.Step(kFrame);
    const double angleBefore = TotalAngle(spinners);
    const double floorAngleBefore = floor.TotalAngle();
    bench::TimeBesideFloor(
        state, kComponents, "component", [&world] { world.Step(kFrame); }, [&floor] { floor.Run(); });
    const double updates = UpdatesPerFrame(TotalAngle(spinners) - angleBefore, state.iterations());
    const double floorUpdates = UpdatesPerFrame(floor.TotalAngle() - floorAngleBefore, state.iterations());
    bench::ReportWork(state, "updates/frame", updates, AllUpdated(updates));
    bench::ReportWork(state, "floor updates/frame", floorUpdates, AllUpdated(floorUpdates));
}
BENCHMARK(BM_WorldStepUpdates)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor alone: 10,000 small objects in one array, a virtual Update each, not
// devirtualisable.
void BM_VirtualLoopFloor(benchmark::State& state)
{
    engine::Time clock;
    clock.deltaTime = kFrame;
    bench::VirtualLoopFloor floor(kComponents, clock);
    for (auto _ : state)
        floor.Run();
    const double updates = UpdatesPerFrame(floor.TotalAngle(), state.iterations());
    bench::ReportWork(state, "updates/frame", updates, AllUpdated(updates));
}
BENCHMARK(BM_VirtualLoopFloor)->Unit(benchmark::kMicrosecond);

engine::Event<int> gTicked;
constexpr int kFramesPerTick = 3;    // a delayed call every 0.05 s
constexpr int kFramesPerRoutine = 8; // a short routine every 0.1 s and a frame

// Steady play: routines that wait and restart, delayed calls, event raises.
class Busy : public engine::Component {
public:
    static inline int64_t ticks = 0;  // delayed calls run
    static inline int64_t heard = 0;  // handler calls of the raises
    static inline int64_t routines = 0; // short routines run to their end
    void Start() override
    {
        gTicked.Add(this, &Busy::OnTick);
        InvokeRepeating(&Busy::Tick, 0.0f, 0.05f);
        StartCoroutine(Loop());
    }
    void Update() override { gTicked.Raise(1); }
    void Tick() { ++ticks; }
    void OnTick(int) { ++heard; }
    engine::Coroutine Loop()
    {
        for (;;) {
            co_await engine::WaitForSeconds{0.1f};
            StartCoroutine(Short());
            co_await engine::NextFrame{};
        }
    }
    engine::Coroutine Short()
    {
        co_await engine::WaitForSecondsRealtime{0.05f};
        ++routines;
    }
};

// 200 components: each raises an event all 200 hear, runs a delayed call every 0.05 s and
// restarts a short routine every 0.1 s.
void BM_AllocationsPerStep(benchmark::State& state)
{
    World world;
    for (int i = 0; i < 200; ++i)
        world.CreateGameObject("busy")->AddComponent<Busy>();
    world.StepFrames(120, kFrame); // warm up pools and lists
    const int64_t ticks = Busy::ticks, heard = Busy::heard, routines = Busy::routines;
    const bench::AllocationMeter allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        ++frames;
    }
    allocations.ReportPer(state, "frame", frames);
    const double perFrame = 1.0 / static_cast<double>(frames);
    bench::ReportWork(state, "delayed calls/frame", static_cast<double>(Busy::ticks - ticks) * perFrame,
                      bench::SeenIn(Busy::ticks - ticks, frames, kFramesPerTick));
    bench::ReportWork(state, "handler calls/frame", static_cast<double>(Busy::heard - heard) * perFrame,
                      Busy::heard - heard == frames * 200 * 200);
    bench::ReportWork(state, "routines ended/frame", static_cast<double>(Busy::routines - routines) * perFrame,
                      bench::SeenIn(Busy::routines - routines, frames, kFramesPerRoutine));
}
BENCHMARK(BM_AllocationsPerStep)->Unit(benchmark::kMicrosecond);

struct Subscriber {
    int64_t sum = 0;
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
    int64_t calls = 0;
    for (const Subscriber& s : subscribers)
        calls += s.sum;
    const double perRaise = static_cast<double>(calls) / static_cast<double>(state.iterations());
    bench::ReportWork(state, "handler calls/raise", perRaise, perRaise == 300.0);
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
    const bench::AllocationMeter allocations;
    int64_t found = 0;
    for (auto _ : state) {
        engine::GameObject* taken = pool->GetPooledObject(0);
        benchmark::DoNotOptimize(taken);
        found += taken ? 1 : 0;
    }
    allocations.ReportPer(state, "request", state.iterations());
    const double perRequest = static_cast<double>(found) / static_cast<double>(state.iterations());
    bench::ReportWork(state, "found/request", perRequest, perRequest == 1.0);
}
BENCHMARK(BM_GetPooledObjectOf500);

} // namespace

BENCHMARK_MAIN();
