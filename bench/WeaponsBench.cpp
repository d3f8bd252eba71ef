#include "AllocationCounter.h"
#include "core/ObjectPooler.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "weapons/Projectile.h"

#include <benchmark/benchmark.h>

#include <vector>

using engine::GameObject;
using engine::Vector3;
using engine::World;

namespace {

constexpr int kBoxes = 2000;
constexpr int kBullets = 500;
constexpr int kSubSteps = 6;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBulletSpeed = 60.0f;
constexpr float kLevelSize = 90.0f;
constexpr int kFramesPerVolley = 60; // bullets are put back at their start after this many frames

GameObject* BuildBullet(World& world)
{
    GameObject* bullet = world.CreateGameObject("bullet");
    auto* projectile = bullet->AddComponent<slowfire::Projectile>();
    projectile->predictionStepsPerFrame = kSubSteps;
    projectile->gravityModifier = 0.0f;
    projectile->range = 1.0e6f; // no bullet expires during a run
    projectile->speed = kBulletSpeed;
    return bullet;
}

// A level of static crates on a grid, and 500 bullets skimming over them in all directions.
class BulletLevel {
public:
    BulletLevel() : bulletTemplate{"bullet", BuildBullet}
    {
        physics = &engine::PhysicsWorld::Ensure(world);
        const int perRow = 45;
        const float spacing = kLevelSize / perRow;
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* box = world.CreateGameObject("crate");
            box->transform().SetPosition({(i % perRow) * spacing, 0.5f, (i / perRow) * spacing});
            box->AddComponent<engine::BoxCollider>();
        }
        world.BeginBuild();
        pool = world.CreateGameObject("pool")->AddComponent<slowfire::ObjectPooler>();
        pool->itemsToPool.push_back({&bulletTemplate, kBullets, false});
        world.EndBuild();
        for (int i = 0; i < kBullets; ++i) {
            const float angle = 360.0f * static_cast<float>(i) / kBullets;
            starts.push_back({world.random.Range(20.0f, kLevelSize - 20.0f), 1.2f,
                              world.random.Range(20.0f, kLevelSize - 20.0f)});
            turns.push_back(engine::Quaternion::Euler(0.0f, angle, 0.0f));
        }
        Fire();
        world.Step(kFrame);
    }

    void Fire()
    {
        for (int i = 0; i < kBullets; ++i) {
            GameObject* object = pool->GetPooledObject(0);
            if (!object)
                break;
            object->transform().SetPositionAndRotation(starts[static_cast<size_t>(i)], turns[static_cast<size_t>(i)]);
            object->SetActive(true);
            bullets.push_back(object->GetComponent<slowfire::Projectile>());
        }
    }

    void PutBack()
    {
        for (size_t i = 0; i < bullets.size(); ++i) {
            bullets[i]->transform().SetPosition(starts[i]);
            bullets[i]->bulletVelocity = turns[i] * Vector3::forward() * kBulletSpeed;
        }
    }

    World world;
    engine::PhysicsWorld* physics = nullptr;
    engine::Template bulletTemplate;
    slowfire::ObjectPooler* pool = nullptr;
    std::vector<Vector3> starts;
    std::vector<engine::Quaternion> turns;
    std::vector<slowfire::Projectile*> bullets;
};

// Times 'frame' once per iteration, putting the bullets back (untimed) every volley, and
// reports the heap allocations the frames made.
template <class Frame>
void RunFrames(benchmark::State& state, BulletLevel& level, Frame frame)
{
    int frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        if (++frames % kFramesPerVolley == 0) {
            state.PauseTiming();
            level.PutBack();
            state.ResumeTiming();
        }
        const uint64_t before = bench::AllocationCount();
        frame();
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// The whole bullet update of one frame: 500 bullets, 6 ray casts each.
void BM_BulletUpdate(benchmark::State& state)
{
    BulletLevel level;
    RunFrames(state, level, [&level] {
        for (slowfire::Projectile* bullet : level.bullets)
            bullet->Update();
    });
    state.counters["rays/frame"] = kBullets * kSubSteps;
}
BENCHMARK(BM_BulletUpdate)->Unit(benchmark::kMicrosecond);

// A whole world frame with the bullets in flight: the update above, their timed routines
// and the physics step over the level.
void BM_BulletFrame(benchmark::State& state)
{
    BulletLevel level;
    RunFrames(state, level, [&level] { level.world.Step(kFrame); });
}
BENCHMARK(BM_BulletFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same 3,000 ray casts per frame, cast bare on the same level.
void BM_BareRayCasts(benchmark::State& state)
{
    BulletLevel level;
    const float stepLength = kBulletSpeed * kFrame / kSubSteps;
    engine::QueryFilter filter;
    int frames = 0;
    for (auto _ : state) {
        const float travelled = static_cast<float>(frames++ % kFramesPerVolley) * kBulletSpeed * kFrame;
        int hits = 0;
        for (size_t i = 0; i < level.bullets.size(); ++i) {
            const Vector3 direction = level.turns[i] * Vector3::forward();
            Vector3 p = level.starts[i] + direction * travelled;
            for (int step = 0; step < kSubSteps; ++step) {
                engine::RaycastHit hit;
                hits += level.physics->Raycast(p, direction, hit, stepLength, filter) ? 1 : 0;
                p += direction * stepLength;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["rays/frame"] = kBullets * kSubSteps;
}
BENCHMARK(BM_BareRayCasts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
