#include "AllocationCounter.h"
#include "support/rig/GunRig.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/TouchInputManager.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>


namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The hands' side of play, as the gun rig's inventory builds it: a loadout of three guns
// from the catalogue, a fourth gun lying in reach with the pickup prompt shown, the weapon
// button and the reserve, on real physics.
struct HandsScene {
    HandsScene()
    {
        engine::PhysicsWorld::Ensure(world);
        world.BeginBuild();
        auto* ui = world.CreateGameObject("UIManager")->AddComponent<slowfire::UIManager>();
        ui->weaponSelection = world.CreateGameObject("WeaponSelection");
        world.EndBuild();
        rig.BuildInventory({testing_support::kPistol, testing_support::kRifle, testing_support::kShotgun}, 1e9f);
        rig.PlaceGun(testing_support::kSmg, {0.0f, 0.0f, 0.6f});
        world.StepFrames(30, kFrame);
    }

    testing_support::GunAssets assets;
    engine::World world;
    testing_support::GunRig rig{world, assets};
};

void ReportAllocations(benchmark::State& state, uint64_t before, int framesPerIteration)
{
    state.counters["allocations/frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                          static_cast<double>(state.iterations() * framesPerIteration);
}

// One frame of firing beside a gun on the floor: the held gun fires and draws on the reserve,
// the hands check the gun in reach every physics step.
void BM_HandsFrameFiringBesideAGun(benchmark::State& state)
{
    HandsScene scene;
    slowfire::TouchInputManager::Fire = true;
    scene.world.StepFrames(120, kFrame);
    const uint64_t before = bench::AllocationCount();
    const int shotsBefore = scene.rig.shotsFired;
    for (auto _ : state)
        scene.world.Step(kFrame);
    ReportAllocations(state, before, 1);
    state.counters["shots/frame"] =
        static_cast<double>(scene.rig.shotsFired - shotsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HandsFrameFiringBesideAGun);

// Ten frames with a tap of the weapon button: press, hold, release and the swap to the next gun.
void BM_TapSwapsTheGun(benchmark::State& state)
{
    HandsScene scene;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        scene.rig.input().PressButton("Change Weapon");
        scene.world.StepFrames(5, kFrame);
        scene.rig.input().ReleaseButton("Change Weapon");
        scene.world.StepFrames(5, kFrame);
    }
    ReportAllocations(state, before, 10);
}
BENCHMARK(BM_TapSwapsTheGun);

} // namespace

BENCHMARK_MAIN();
