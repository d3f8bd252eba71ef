#include "Work.h"
#include "support/rig/GunRig.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "player/TouchInputManager.h"
#include "time/BulletStopAbility.h"
#include "time/HoldOverdrive.h"
#include "time/TimeManager.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemyBulletLayer = 16;
constexpr int kFramesPerCycle = 4466; // hold, the reload clip, thirty shots and their freezes
constexpr float kFieldSeconds = 5.0f;
constexpr int kFramesPerField = static_cast<int>(kFieldSeconds / kFrame);

// A frame of 'bullets' enemy bullets flying around the player in slow motion, with the
// bullet-stop field open (1) or not (0, the floor): the difference is the field's cost
// (a scan every 0.125 real seconds, so about one frame in eight scans).
void BM_BulletStopFieldFrame(benchmark::State& state)
{
    const int bullets = static_cast<int>(state.range(0));
    const bool fieldOpen = state.range(1) != 0;
    engine::World world;
    engine::PhysicsWorld::Ensure(world);
    world.BeginBuild();
    auto* manager = world.CreateGameObject("TimeManager")->AddComponent<slowfire::TimeManager>();
    manager->SetHasBulletStopAbility(fieldOpen);
    auto* field = world.CreateGameObject("Player")->AddComponent<slowfire::BulletStopAbility>();
    field->layer = engine::LayerMask::Of(kEnemyBulletLayer);
    // The field scans 40 times in its life: at its 5 s, every 0.125 s.
    field->duration = kFieldSeconds;
    std::vector<slowfire::Projectile*> projectiles;
    for (int i = 0; i < bullets; ++i) {
        engine::GameObject* bullet = world.CreateGameObject("bullet");
        bullet->SetLayer(kEnemyBulletLayer);
        bullet->transform().SetPosition({static_cast<float>(i % 20) - 10.0f, 1.0f, static_cast<float>(i / 20)});
        bullet->AddComponent<engine::SphereCollider>()->isTrigger = true;
        auto* projectile = projectiles.emplace_back(bullet->AddComponent<slowfire::Projectile>());
        projectile->speed = 1.0f;
        projectile->gravityModifier = 0.0f;
        projectile->range = 1e6f;
        projectile->hitscanMask = 0;
    }
    world.EndBuild();
    world.Step(kFrame);
    slowfire::Weapon::OnManualReload.Raise();
    world.StepFrames(16, kFrame);

    const bench::AllocationMeter allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        if (fieldOpen && ++frames % kFramesPerField == 0)
            slowfire::TimeManager::OnActivateAbility.Raise(); // open again as it closes: open all run
        world.Step(kFrame);
    }
    allocations.ReportPer(state, "frame", state.iterations());
    int stopped = 0;
    for (const slowfire::Projectile* projectile : projectiles)
        stopped += projectile->isStopped ? 1 : 0;
    // Open, the field stops the bullets in it; closed, it stops none.
    bench::ReportWork(state, "bullets stopped", stopped, fieldOpen ? stopped > 0 : stopped == 0);
}
BENCHMARK(BM_BulletStopFieldFrame)->Args({50, 0})->Args({50, 1})->Args({200, 0})->Args({200, 1});

// A bullet that goes back to its pool on its next frame, as a spent bullet does.
class ShortLivedBullet : public engine::Component {
public:
    void Update() override { gameObject().SetActive(false); }
};

// Whole slow-motion cycles of a held gun of the gun rig (hold, the reload clip, thirty shots
// with their freezes, the end, no cooldown), per frame: the allocations the time side adds to
// steady play.
void BM_SlowMotionCycleFrames(benchmark::State& state)
{
    testing_support::GunAssets assets;
    assets.bullet = {"bullet", [](engine::World& w) {
                         engine::GameObject* bullet = w.CreateGameObject("bullet");
                         bullet->AddComponent<ShortLivedBullet>();
                         return bullet;
                     }};
    assets.unlockSlowMoCoolDown.RuntimeValue = 1; // no cooldown
    engine::World world;
    testing_support::GunRig rig{world, assets, testing_support::GunRig::TimeScene(1e9f)};
    rig.AddReadyGun();

    slowfire::TouchInputManager::Fire = true;
    int frames = 0;
    int cycles = 0;
    const bench::AllocationMeter allocations;
    for (auto _ : state) {
        if (!slowfire::TimeManager::inSlowMo) {
            slowfire::HoldOverdrive::OnHold.Raise();
            ++cycles;
        }
        world.Step(kFrame);
        ++frames;
    }
    slowfire::TouchInputManager::Fire = false;
    allocations.ReportPer(state, "frame", frames);
    state.counters["frames/cycle"] = static_cast<double>(frames) / static_cast<double>(cycles);
    bench::ReportWork(state, "shots/cycle", static_cast<double>(rig.shotsFired) / static_cast<double>(cycles),
                      bench::SeenIn(rig.shotsFired, frames, kFramesPerCycle));
}
BENCHMARK(BM_SlowMotionCycleFrames);

} // namespace

BENCHMARK_MAIN();
