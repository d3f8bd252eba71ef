#include "AllocationCounter.h"
#include "EventTally.h"
#include "Work.h"
#include "support/rig/GunRig.h"

#include "platform/core/LogCapture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/TouchInputManager.h"
#include "time/TimeManager.h"
#include "weapons/Grenade.h"
#include "weapons/Pellets.h"
#include "weapons/Projectile.h"
#include "weapons/Shotgun.h"
#include "world/HealthObject.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

using engine::Vector3;
using testing_support::BulletKind;
using testing_support::kRigFrame;

constexpr int kShotguns = 3;
constexpr int kPellets = 15;
constexpr int kPelletPool = 128; // a gun's pellets; none runs out
constexpr int kEnemies = 30;
constexpr int kEnemyColumns = 6;
constexpr int kLimbs = 4; // six colliders an enemy
constexpr int kFramesPerGrenade = 20;
constexpr int kWarmUpFrames = 2400; // every pooled pellet has flown once (its first flight subscribes)
constexpr int kSubSteps = 6;
constexpr int kFramesToSeeAHit = 60;


// Three shotguns of 15 pellets with fire held in slow motion (with its shot freezes, or at a
// steady 0.05), at 30 enemies of six colliders each standing in a hall, and a launcher lobbing
// a grenade among them every 20 frames; its fuse, lit at launch, bursts it there.
class Fight {
public:
    explicit Fight(bool freezes)
    {
        assets.level.defaultFireRate = 0.05f;
        assets.level.damage = 5;
        assets.level.bulletVelocity = 100.0f;
        assets.level.maxEffectiveRange = 20.0f;
        rig.AddWall({0.0f, -0.5f, 10.0f}, {40.0f, 1.0f, 40.0f});
        rig.AddWall({0.0f, 2.0f, 25.0f}, {40.0f, 5.0f, 1.0f});
        for (int i = 0; i < kEnemies; ++i)
            enemies.push_back(rig.AddTarget({-5.0f + 2.0f * static_cast<float>(i % kEnemyColumns), 0.0f,
                                             8.0f + 2.0f * static_cast<float>(i / kEnemyColumns)},
                                            1.0e6f, kLimbs));
        // Beside the hands, which the guns' kicks push forward shot after shot in slow motion.
        shooters = world.CreateGameObject("Shooters");
        for (int i = 0; i < kShotguns; ++i)
            guns.push_back(AddShotgun(static_cast<float>(i - 1)));
        rig.StepSeconds(kRigFrame);
        for (slowfire::Shotgun* gun : guns)
            for (const engine::Transform* child : gun->transform().children())
                if (auto* pellet = child->gameObject().GetComponent<slowfire::Pellets>())
                    pellet->tracerLifeTime = 0.05f; // gone soon after its life, as a pellet is
        if (freezes)
            rig.timeManager->DoSlowMotion();
        else
            rig.world.time.timeScale = 0.05f;
        slowfire::TouchInputManager::Fire = true;
    }

    slowfire::Shotgun* AddShotgun(float x)
    {
        return rig.AddGunOf<slowfire::Shotgun>(
            slowfire::WeaponType::SG,
            [x](slowfire::Shotgun& gun) {
                gun.numberPellets = kPellets;
                gun.minSpreadAngle = 3.0f;
                gun.maxSpreadAngle = 8.0f;
                gun.transform().SetLocalPosition({x, 1.2f, 0.0f});
            },
            kPelletPool, &assets.pellet, shooters);
    }

    void Frame()
    {
        if (++frames % kFramesPerGrenade == 0)
            LobGrenade();
        world.Step(kRigFrame);
    }

    void LobGrenade()
    {
        const float x = -4.0f + static_cast<float>(grenades % 5) * 2.0f;
        if (rig.Launch(BulletKind::Grenade, {x, 2.5f, 12.0f}, Vector3::down(), 10.0f, 20.0f, 50.0f,
                       [](slowfire::Projectile& p) {
                           auto& grenade = static_cast<slowfire::Grenade&>(p);
                           grenade.EnableFuseOnFire = true;
                           grenade.fuseTime = 0.01f;
                           grenade.explosionRadius = 3.0f;
                           grenade.maxSplashDamageRadius = 8.0f;
                       }))
            ++grenades;
    }

    int PelletsInFlight() const
    {
        int flying = 0;
        for (const slowfire::Pellets* pellet : world.FindObjectsOfType<slowfire::Pellets>())
            flying += pellet->hasHit || pellet->isBeingDisable ? 0 : 1;
        return flying;
    }

    double DamageDealt() const
    {
        double dealt = 0.0;
        for (const slowfire::HealthObject* enemy : enemies)
            dealt += enemy->maxHealth - enemy->currentHealth;
        return dealt;
    }

    testing_support::GunAssets assets;
    engine::World world;
    engine::LogCapture log;
    testing_support::GunRig rig{world, assets, [] {
                                    testing_support::GunRig::Scene scene = testing_support::GunRig::TimeScene();
                                    scene.range = true;
                                    return scene;
                                }()};
    engine::GameObject* shooters = nullptr;
    std::vector<slowfire::Shotgun*> guns;
    std::vector<slowfire::HealthObject*> enemies;
    int64_t frames = 0;
    int64_t grenades = 0;
};

// One world step of the fight after the warm-up: Arg 0 with the shot freezes, Arg 1 without.
void BM_ShotgunGrenadeFrame(benchmark::State& state)
{
    Fight fight(state.range(0) == 0);
    for (int i = 0; i < kWarmUpFrames; ++i)
        fight.Frame();
    bench::EventTally hits{slowfire::Projectile::OnHitInfo};
    const int64_t framesBefore = fight.frames;
    const int64_t grenadesBefore = fight.grenades;
    const double damageBefore = fight.DamageDealt();
    uint64_t allocations = 0;
    int64_t pelletsSeen = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        fight.Frame();
        allocations += bench::AllocationCount() - before;
        if (fight.frames % 60 == 0) {
            state.PauseTiming();
            pelletsSeen = fight.PelletsInFlight();
            state.ResumeTiming();
        }
    }
    const double frames = static_cast<double>(fight.frames - framesBefore);
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / frames;
    bench::ReportWork(state, "pelletsInFlight", static_cast<double>(pelletsSeen),
                      pelletsSeen > 0 || fight.frames - framesBefore < 60);
    bench::ReportWork(state, "hitsPerFrame", static_cast<double>(hits.count) / frames,
                      bench::SeenIn(hits.count, fight.frames - framesBefore, kFramesToSeeAHit));
    state.counters["grenadesPerFrame"] = static_cast<double>(fight.grenades - grenadesBefore) / frames;
    state.counters["damagePerFrame"] = (fight.DamageDealt() - damageBefore) / frames;
    state.counters["timeScale"] = fight.world.time.timeScale;
}
BENCHMARK(BM_ShotgunGrenadeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: the same level without the game, doing the fight's queries bare, as many as it
// makes a frame at a steady 0.05 (measured over the warm-up): six short rays a pellet in
// flight, and for each burst a sphere overlap and a ray to every collider it finds.
void BM_ShotgunGrenadeFloor(benchmark::State& state)
{
    Fight fight(false);
    int64_t pelletFrames = 0;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        fight.Frame();
        pelletFrames += i % 10 == 0 ? fight.PelletsInFlight() : 0;
    }
    const int raysPerFrame = static_cast<int>(pelletFrames / (kWarmUpFrames / 10)) * kSubSteps;
    const int burstsEvery = kFramesPerGrenade;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Ensure(fight.world);
    std::array<engine::Collider*, 256> found{};
    const float step = 100.0f * 0.05f * kRigFrame / kSubSteps;
    int64_t frame = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < raysPerFrame; ++i) {
            engine::RaycastHit hit;
            const Vector3 from{-5.0f + 0.3f * static_cast<float>(i % 34), 1.0f, 7.5f + 0.01f * static_cast<float>(i % 50)};
            hits += physics.Raycast(from, Vector3::forward(), hit, step) ? 1 : 0;
        }
        if (++frame % burstsEvery == 0) {
            const int count = physics.OverlapSphere({0.0f, 2.3f, 12.0f}, 8.0f, found);
            for (int i = 0; i < count; ++i) {
                engine::RaycastHit hit;
                const Vector3 to = found[static_cast<size_t>(i)]->transform().position();
                hits += physics.Raycast({0.0f, 2.3f, 12.0f}, to - Vector3(0.0f, 2.3f, 12.0f), hit, 8.0f) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    bench::ReportWork(state, "raysPerFrame", raysPerFrame, raysPerFrame > 0);
    state.counters["hitsPerFrame"] = static_cast<double>(hits) / static_cast<double>(frame);
}
BENCHMARK(BM_ShotgunGrenadeFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
