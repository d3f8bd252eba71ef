#include "BareBulletWorld.h"
#include "EventTally.h"
#include "Work.h"
#include "core/ObjectPooler.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "weapons/Projectile.h"
#include "world/HealthObject.h"

#include <benchmark/benchmark.h>

#include <vector>

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::World;

namespace {

constexpr int kCrates = 2000;
constexpr int kCratesPerRow = 45;
constexpr float kCrateSpacing = 2.0f;
constexpr int kSubSteps = 6;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBulletSpeed = 60.0f;
constexpr float kStepLength = kBulletSpeed * kFrame / kSubSteps;
// Half the rays of a frame end on a target: 1,500 bullets strike one with their first
// sub-step, 250 fly their six sub-steps clear over the crates.
constexpr int kStrikingBullets = 1500;
constexpr int kClearBullets = 250;
constexpr int kBullets = kStrikingBullets + kClearBullets;
constexpr int kRaysPerFrame = kStrikingBullets + kClearBullets * kSubSteps;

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


struct Flight {
    Vector3 start;
    Vector3 direction;
};

// A level of unit crates on a grid, most of them training targets that never break (a
// HealthObject each), mirrored into Bullet's own collision world; and pooled bullets whose
// flights start again every frame, so every frame casts the same rays.
class BulletLevel {
public:
    BulletLevel() : bulletTemplate{"bullet", BuildBullet}
    {
        engine::PhysicsWorld::Ensure(world);
        for (int i = 0; i < kCrates; ++i)
            AddCrate(CratePosition(i), i < kStrikingBullets);
        world.BeginBuild();
        pool = world.CreateGameObject("pool")->AddComponent<slowfire::ObjectPooler>();
        pool->itemsToPool.push_back({&bulletTemplate, kBullets, false});
        world.EndBuild();
        // Each striking bullet starts just short of its target's face, heading into it.
        for (int i = 0; i < kStrikingBullets; ++i)
            flights.push_back({CratePosition(i) - Vector3{0.5f + 0.5f * kStepLength, 0.0f, 0.0f}, Vector3::right()});
        // Clear ones skim over the crate tops (at 1.0) in all directions.
        const float inner = kCrateSpacing * kCratesPerRow - 20.0f;
        for (int i = 0; i < kClearBullets; ++i) {
            const float angle = 360.0f * static_cast<float>(i) / kClearBullets;
            flights.push_back({{world.random.Range(20.0f, inner), 1.2f, world.random.Range(20.0f, inner)},
                               Quaternion::Euler(0.0f, angle, 0.0f) * Vector3::forward()});
        }
        Fire();
        world.Step(kFrame);
    }

    // Every bullet back at the start of its flight, flying again.
    void StartAgain()
    {
        for (size_t i = 0; i < bullets.size(); ++i) {
            bullets[i]->transform().SetPosition(flights[i].start);
            bullets[i]->bulletVelocity = flights[i].direction * kBulletSpeed;
            bullets[i]->hasHit = false;
        }
    }

    // The same flights cast bare: each bullet's sub-step rays until one strikes. Returns hits.
    int CastBare()
    {
        int hits = 0;
        for (const Flight& flight : flights) {
            Vector3 p = flight.start;
            for (int step = 0; step < kSubSteps; ++step) {
                const Vector3 next = p + flight.direction * kStepLength;
                if (bare.RayTest(p, next)) {
                    ++hits;
                    break;
                }
                p = next;
            }
        }
        return hits;
    }

    // Clear bullets that went their whole frame's way: each cast its six rays.
    int ClearFlightsFlown() const
    {
        int flown = 0;
        for (size_t i = kStrikingBullets; i < bullets.size(); ++i) {
            const float travelled = (bullets[i]->transform().position() - flights[i].start).magnitude();
            flown += travelled > (kSubSteps - 0.5f) * kStepLength ? 1 : 0;
        }
        return flown;
    }

    World world;
    bench::BareBulletWorld bare;
    engine::Template bulletTemplate;
    slowfire::ObjectPooler* pool = nullptr;
    std::vector<Flight> flights;
    std::vector<slowfire::Projectile*> bullets;

private:
    static Vector3 CratePosition(int i)
    {
        return {static_cast<float>(i % kCratesPerRow) * kCrateSpacing, 0.5f,
                static_cast<float>(i / kCratesPerRow) * kCrateSpacing};
    }

    void AddCrate(const Vector3& position, bool target)
    {
        GameObject* crate = world.CreateGameObject(target ? "target" : "crate");
        crate->transform().SetPosition(position);
        crate->AddComponent<engine::BoxCollider>();
        if (target)
            crate->AddComponent<slowfire::HealthObject>()->maxHealth = 1.0e30f; // never breaks
        bare.AddBox(position, Quaternion::identity(), Vector3::one());
    }

    void Fire()
    {
        for (const Flight& flight : flights) {
            GameObject* object = pool->GetPooledObject(0);
            object->transform().SetPositionAndRotation(flight.start, Quaternion::LookRotation(flight.direction));
            object->SetActive(true);
            bullets.push_back(object->GetComponent<slowfire::Projectile>());
        }
    }
};

using HitTally = bench::EventTally<int, GameObject*>;

void ReportFlights(benchmark::State& state, const BulletLevel& level, const HitTally& hits, int64_t frames)
{
    const double hitsPerFrame = static_cast<double>(hits.count) / static_cast<double>(frames);
    bench::ReportWork(state, "hits/frame", hitsPerFrame, hitsPerFrame == kStrikingBullets);
    const int flown = level.ClearFlightsFlown();
    bench::ReportWork(state, "rays/frame", kStrikingBullets + flown * kSubSteps, flown == kClearBullets);
}

// The bullet update of one frame, 3,000 sub-step rays of which half strike a target (the hit
// with its damage and events included), beside the floor: Bullet's own rayTest casting the
// same rays over the same level in the same iterations.
void BM_BulletUpdate(benchmark::State& state)
{
    BulletLevel level;
    HitTally hits{slowfire::Projectile::OnHitInfo};
    int floorHits = 0;
    bench::TimeBesideFloor(
        state, kRaysPerFrame, "ray",
        [&level] {
            for (slowfire::Projectile* bullet : level.bullets)
                bullet->Update();
        },
        [&level, &floorHits] { floorHits += level.CastBare(); }, [&level] { level.StartAgain(); });
    ReportFlights(state, level, hits, state.iterations());
    const double floorHitsPerFrame = static_cast<double>(floorHits) / static_cast<double>(state.iterations());
    bench::ReportWork(state, "floor hits/frame", floorHitsPerFrame, floorHitsPerFrame == kStrikingBullets);
}
BENCHMARK(BM_BulletUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole world frame with the bullets in flight: the update above, their timed routines
// and the physics step over the level.
void BM_BulletFrame(benchmark::State& state)
{
    BulletLevel level;
    HitTally hits{slowfire::Projectile::OnHitInfo};
    const bench::AllocationMeter allocations;
    for (auto _ : state) {
        state.PauseTiming();
        level.StartAgain();
        state.ResumeTiming();
        level.world.Step(kFrame);
    }
    allocations.ReportPer(state, "frame", state.iterations());
    ReportFlights(state, level, hits, state.iterations());
}
BENCHMARK(BM_BulletFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
