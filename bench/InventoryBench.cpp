#include "EventTally.h"
#include "Work.h"
#include "support/rig/GunRig.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/TouchInputManager.h"
#include "signals/WeaponManagerSignals.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>


namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerShot = 6;
constexpr int kPooledBullets = 64; // a gun of the rig fires from its own pool of 64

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

// One frame of firing beside a gun on the floor: the held gun fires and draws on the reserve,
// the hands check the gun in reach every physics step.
void BM_HandsFrameFiringBesideAGun(benchmark::State& state)
{
    HandsScene scene;
    // Every bullet of the gun's pool flies once first: a first flight subscribes the bullet
    // to the time events, which allocates.
    scene.rig.FireShots(kPooledBullets);
    slowfire::TouchInputManager::Fire = true;
    const int shotsBefore = scene.rig.shotsFired;
    const bench::AllocationMeter allocations;
    for (auto _ : state)
        scene.world.Step(kFrame);
    allocations.ReportPer(state, "frame", state.iterations());
    const int shots = scene.rig.shotsFired - shotsBefore;
    bench::ReportWork(state, "shots/frame", static_cast<double>(shots) / static_cast<double>(state.iterations()),
                      bench::SeenIn(shots, state.iterations(), kFramesPerShot));
}
BENCHMARK(BM_HandsFrameFiringBesideAGun);

// Ten frames with a tap of the weapon button: press, hold, release and the swap to the next gun.
void BM_TapSwapsTheGun(benchmark::State& state)
{
    HandsScene scene;
    bench::EventTally swaps{slowfire::WeaponManagerSignals::OnWeaponSwap};
    const bench::AllocationMeter allocations;
    for (auto _ : state) {
        scene.rig.input().PressButton("Change Weapon");
        scene.world.StepFrames(5, kFrame);
        scene.rig.input().ReleaseButton("Change Weapon");
        scene.world.StepFrames(5, kFrame);
    }
    allocations.ReportPer(state, "frame", state.iterations() * 10);
    const double perTap = static_cast<double>(swaps.count) / static_cast<double>(state.iterations());
    bench::ReportWork(state, "swaps/tap", perTap, perTap == 1.0);
}
BENCHMARK(BM_TapSwapsTheGun);

} // namespace

BENCHMARK_MAIN();
