#include "AllocationCounter.h"
#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Screen.h"
#include "player/CustomWalkerController.h"
#include "player/PlatformTestLevel.h"
#include "player/PlayerRig.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr engine::Vector2 kStickCentre{280, 280};
constexpr engine::Vector2 kStickRight{440, 280}; // full right on the movement stick
constexpr engine::Vector2 kStickLeft{120, 280};
constexpr engine::Vector2 kLookSpot{1000, 600};
constexpr engine::Vector2 kFireButton{1710, 350};

// The player rig in the test level on the platform while it loops, walking to and fro on
// it with the stick, dragging the look field back and forth and holding fire: one frame of
// play with every input component busy. Reports time and heap allocations per frame.
void BM_PlayerFrameOnThePlatform(benchmark::State& state)
{
    engine::World world;
    engine::Screen::Ensure(world).SetResolution(1920, 1080);
    engine::PhysicsWorld::Ensure(world);
    engine::ScriptedInput script(world);
    slowfire::IntVariable aimControl, fireControl, controlType, characterState;
    aimControl.InitialValue = 1;
    slowfire::PlayerRig::Assets assets;
    assets.aimControlType = &aimControl;
    assets.fireControlType = &fireControl;
    assets.controlType = &controlType;
    assets.characterState = &characterState;
    world.Instantiate(slowfire::PlatformTestLevel::Template());
    engine::GameObject* rig = world.Instantiate(slowfire::PlayerRig::Template(assets));
    rig->transform().Find("Player")->gameObject().GetComponent<slowfire::CustomWalkerController>()->Teleport(
        {30, 0.25f, 0});
    script.TouchDown(1, kStickCentre);
    script.TouchDown(2, kLookSpot);
    script.TouchDown(3, kFireButton);
    world.StepFrames(120, kFrame); // warm up lists, pools and routine frames

    int64_t frames = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        script.TouchMove(1, (frames / 10) % 2 ? kStickLeft : kStickRight);
        script.TouchMove(2, kLookSpot + engine::Vector2{(frames % 2) ? 15.0f : -15.0f, 0});
        world.Step(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_PlayerFrameOnThePlatform);

} // namespace
BENCHMARK_MAIN();
