// Navigation: building the mesh of a large level, and fifty agents walking and steering in
// it, beside DetourCrowd's own update of the same crowd on the same mesh (the floor).
#include "AllocationCounter.h"
#include "Work.h"

#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshRuntime.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSettings.h"
#include "platform/physics/BoxCollider.h"

#include <benchmark/benchmark.h>

#include <DetourAlloc.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Detour allocates through its own hook, not operator new: count it too.
std::atomic<uint64_t> detourAllocations{0};
// Takes its memory from malloc, not operator new, so a Detour allocation is not counted twice.
// Relaxed order is enough because the counter guards no other data.
void* CountedAlloc(size_t size, dtAllocHint)
{
    detourAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
// The partner of CountedAlloc: memory from malloc has to go back through free, so change the two
// together.
void CountedFree(void* p) { std::free(p); }
// Initialising this constant runs the lambda before main, which puts the hook in place before a
// benchmark builds its first mesh.
const bool kHooked = [] {
    dtAllocSetCustom(CountedAlloc, CountedFree);
    return true;
}();

// A running total since the program started; callers subtract two readings.
uint64_t Allocations() { return bench::AllocationCount() + detourAllocations.load(std::memory_order_relaxed); }

constexpr float kHalfSize = 60.0f; // a 120 x 120 m level
constexpr int kObstacles = 400;
constexpr int kAgents = 50;
// More destinations than agents, so each agent can start with one of its own.
constexpr int kDestinations = 64;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kArrived = 1.0f; // metres from its destination where an agent gets the next

// The level: a floor and 400 boxes of assorted sizes and headings, built into one mesh.
class Level {
public:
    // The fixed seed gives each Level the same boxes, so both partitions are timed on equal
    // geometry. A draw added or removed here shifts every later one, including the points
    // CrowdLevel takes from the same generator.
    Level() : random_(7)
    {
        obstacles_ = world_.CreateGameObject("Obstacles");
        // One metre thick and centred at -0.5, so its top lies at y = 0.
        AddBox({0, -0.5f, 0}, {2 * kHalfSize, 1, 2 * kHalfSize}, 0.0f);
        for (int i = 0; i < kObstacles; ++i) {
            const Vector3 size(random_.Range(1.0f, 4.0f), random_.Range(1.0f, 3.0f), random_.Range(1.0f, 4.0f));
            // Raised by half its height, a box rests on the floor: one 2 m high is centred at y =
            // 1. Centres stay within 55 m and a 4 x 4 m box reaches at most 2.83 m from its
            // centre, which leaves the corners at 58 m clear for the path check.
            AddBox({random_.Range(-55.0f, 55.0f), 0.5f * size.y, random_.Range(-55.0f, 55.0f)}, size,
                   random_.Range(0.0f, 360.0f));
        }
        surface_ = world_.CreateGameObject("Navigation")->AddComponent<NavMeshSurface>();
        surface_->collectObjects = CollectObjects::Scene;
    }

    World& world() { return world_; }
    NavMeshSurface& surface() { return *surface_; }
    GameObject& obstacles() { return *obstacles_; }
    Random& random() { return random_; }

private:
    // Hanging each box under one parent lets CrowdLevel find all the colliders, and switch them
    // off, through a single object.
    void AddBox(const Vector3& center, const Vector3& size, float yaw)
    {
        GameObject* box = world_.CreateGameObject("Box");
        box->transform().SetParent(&obstacles_->transform());
        box->transform().SetPosition(center);
        box->transform().SetEulerAngles({0, yaw, 0});
        box->AddComponent<BoxCollider>()->size = size;
    }

    World world_;
    Random random_;
    GameObject* obstacles_ = nullptr;
    NavMeshSurface* surface_ = nullptr;
};

// With the default settings, which the game's levels use (content/assets/navigation.json):
// watershed regions (argument 0), and monotone ones (1).
void BM_BuildMeshOf120mLevelWith400Obstacles(benchmark::State& state)
{
    Level level;
    NavigationSettings settings;
    settings.partition = static_cast<RegionPartition>(state.range(0));
    // The surface holds only the address, so settings must outlive the builds below.
    level.surface().settings = &settings;
    NavMeshPath path;
    for (auto _ : state)
        level.surface().BuildNavMesh();
    // Checked once, outside the timing: a mesh that came out broken or split would not give a
    // complete path from corner to corner.
    const bool found = NavMesh::CalculatePath({-58, 0, -58}, {58, 0, 58}, path);
    bench::ReportWork(state, "path_corners", static_cast<double>(path.corners().size()),
                      found && path.status == NavMeshPathStatus::PathComplete);
    state.counters["path_metres"] = path.length();
}
BENCHMARK(BM_BuildMeshOf120mLevelWith400Obstacles)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(0)->Arg(1);

// The crowd's level, built once for both crowd benchmarks: the mesh, 64 destinations on it,
// the agents' starting points, and a bare Detour copy of the mesh for the floor. The colliders
// are put away after the build, so the frames time navigation, not the physics step.
struct CrowdLevel {
    Level level;
    std::array<Vector3, kDestinations> destinations{};
    std::array<Vector3, kAgents> starts{};
    // Declared after level, so it is destroyed before the surface it was created with.
    std::unique_ptr<NavMeshRuntime> bare;

    // The order matters: the points are sampled from the mesh, so it is built first, and BuildBare
    // reads the colliders, so it runs before their parent is switched off.
    CrowdLevel()
    {
        level.surface().BuildNavMesh();
        for (Vector3& point : destinations)
            point = PointOnMesh();
        for (Vector3& point : starts)
            point = PointOnMesh();
        BuildBare();
        level.obstacles().SetActive(false);
    }

    // Draws random ground points until one has the mesh within reach, and returns the point found
    // on the mesh. It needs a built mesh, because only a successful sample ends the loop.
    Vector3 PointOnMesh()
    {
        NavMeshHit hit;
        while (!NavMesh::SamplePosition({level.random().Range(-58.0f, 58.0f), 0, level.random().Range(-58.0f, 58.0f)},
                                        hit, 2.0f)) {
        }
        return hit.position;
    }

    void BuildBare()
    {
        std::vector<Collider*> found;
        level.obstacles().GetComponentsInChildren(found);
        // A vector of Collider* does not convert to a vector of const Collider*, hence the copy.
        const std::vector<const Collider*> colliders(found.begin(), found.end());
        NavigationSettings settings;
        unsigned char* data = nullptr;
        int size = 0;
        std::string error;
        // The data buffer is passed on to Create and is not released here.
        if (BuildNavMeshData(settings, colliders, data, size, error))
            bare = NavMeshRuntime::Create(level.surface(), data, size, settings.maxAgentsPerMesh, error);
    }
};

CrowdLevel& SharedCrowdLevel()
{
    // Built on first use, which falls before the timed loop of whichever crowd benchmark runs
    // first; the other then gets the same mesh, starts and destinations.
    static CrowdLevel crowd;
    return crowd;
}

// Runs one call of frame per iteration. The callable returns the metres its agents covered
// together, which proves that they moved, and the allocation readings enclose that call alone.
template <class Frame>
void RunFrames(benchmark::State& state, Frame&& frame)
{
    uint64_t allocations = 0;
    double walked = 0.0;
    for (auto _ : state) {
        const uint64_t before = Allocations();
        walked += frame();
        allocations += Allocations() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    bench::ReportWork(state, "metres_walked_per_frame", walked / frames, walked > 0.0);
}

void BM_FiftyAgentsWalking(benchmark::State& state)
{
    CrowdLevel& crowd = SharedCrowdLevel();
    World& world = crowd.level.world();
    std::array<NavMeshAgent*, kAgents> agents{};
    std::array<Vector3, kAgents> last{};
    std::array<int, kAgents> next{};
    for (int i = 0; i < kAgents; ++i) {
        GameObject* object = world.CreateGameObject("Agent");
        object->transform().SetPosition(crowd.starts[i]);
        agents[i] = object->AddComponent<NavMeshAgent>();
        next[i] = i % kDestinations;
        agents[i]->SetDestination(crowd.destinations[next[i]]);
        last[i] = crowd.starts[i];
    }
    // Steps the world, adds up how far each agent moved since the previous call, and sends those
    // that arrived to their next destination, going from 63 back to 0.
    const auto frame = [&] {
        world.Step(kFrame);
        double walked = 0.0;
        for (int i = 0; i < kAgents; ++i) {
            const Vector3 at = agents[i]->transform().position();
            walked += Vector3::Distance(at, last[i]);
            last[i] = at;
            if (Vector3::Distance(at, crowd.destinations[next[i]]) < kArrived) {
                next[i] = (next[i] + 1) % kDestinations;
                agents[i]->SetDestination(crowd.destinations[next[i]]);
            }
        }
        return walked;
    };
    // Two seconds of walking whose distances are dropped. They still update last, so the first
    // timed frame counts only its own movement.
    for (int warmUp = 0; warmUp < 120; ++warmUp)
        frame();
    RunFrames(state, frame);
    // The world is shared and outlives this function, so agents left behind would walk along in a
    // repeated run.
    for (NavMeshAgent* agent : agents)
        world.Destroy(&agent->gameObject());
    world.Step(kFrame);
}
// Both crowd benchmarks run 3000 frames, 50 simulated seconds, so their averages cover the same
// stretch of walking.
BENCHMARK(BM_FiftyAgentsWalking)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The floor: the same agents with the same settings, and DetourCrowd's update alone.
void BM_FiftyAgentsInDetourCrowd(benchmark::State& state)
{
    CrowdLevel& crowd = SharedCrowdLevel();
    NavMeshRuntime& bare = *crowd.bare;
    std::array<int, kAgents> slots{};
    std::array<Vector3, kAgents> last{};
    std::array<int, kAgents> next{};
    const float reach[3] = {kEndpointReach.x, kEndpointReach.y, kEndpointReach.z};
    // Snaps the destination to the nearest polygon, since the crowd wants a polygon reference with
    // the position. It reads slots[i] and next[i], so both must be set before the call.
    const auto request = [&](int i) {
        float target[3];
        float nearest[3];
        dtPolyRef ref = 0;
        ToDetour(crowd.destinations[next[i]], target);
        bare.query->findNearestPoly(target, reach, &bare.filter, &ref, nearest);
        bare.crowd->requestMoveTarget(slots[i], ref, nearest);
    };
    for (int i = 0; i < kAgents; ++i) {
        dtCrowdAgentParams params{};
        params.radius = 0.5f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        // With a radius of 0.5 this gives 6 m, and the path optimisation range below comes to 15
        // m.
        params.collisionQueryRange = params.radius * 12.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                             DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        float at[3];
        ToDetour(crowd.starts[i], at);
        // The crowd picks the slot, so later calls go through slots[i] and not through i.
        slots[i] = bare.crowd->addAgent(at, &params);
        next[i] = i % kDestinations;
        last[i] = crowd.starts[i];
        request(i);
    }
    // The same bookkeeping as in the other benchmark, so the two differ in what moves the agents:
    // here the World is never stepped. Fifty agents at the full 3.5 m/s cover 50 * 3.5 / 60, about
    // 2.9 m a frame.
    const auto frame = [&] {
        bare.crowd->update(kFrame, nullptr);
        double walked = 0.0;
        for (int i = 0; i < kAgents; ++i) {
            const Vector3 at = FromDetour(bare.crowd->getAgent(slots[i])->npos);
            walked += Vector3::Distance(at, last[i]);
            last[i] = at;
            if (Vector3::Distance(at, crowd.destinations[next[i]]) < kArrived) {
                next[i] = (next[i] + 1) % kDestinations;
                request(i);
            }
        }
        return walked;
    };
    for (int warmUp = 0; warmUp < 120; ++warmUp)
        frame();
    RunFrames(state, frame);
    // Empties the shared crowd, so that a repeated run starts again with fifty agents.
    for (int slot : slots)
        bare.crowd->removeAgent(slot);
}
BENCHMARK(BM_FiftyAgentsInDetourCrowd)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace

BENCHMARK_MAIN();
