#include "Work.h"
#include "GameTypes.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Screen.h"
#include "player/CustomWalkerController.h"
#include "player/TouchInputManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr engine::Vector2 kStickCentre{280, 280};
constexpr engine::Vector2 kStickRight{440, 280}; // full right on the movement stick
constexpr engine::Vector2 kStickLeft{120, 280};
constexpr engine::Vector2 kLookSpot{1000, 600};
constexpr engine::Vector2 kFireButton{1710, 210}; // the fire button's centre
constexpr int kPlatformTestScene = 3;
constexpr int kFramesToSeeAStep = 3;

std::string ContentFolder()
{
    if (const char* folder = std::getenv("SLOWFIRE_CONTENT"))
        return folder;
    return (std::filesystem::path(__FILE__).parent_path() / "../content").lexically_normal().string();
}

// The platform test level from content/: the player rig on the platform while it loops,
// walking to and fro on it with the stick, dragging the look field back and forth and
// holding fire: one frame of play with every input component busy. Reports time and heap
// allocations per frame.
void BM_PlayerFrameOnThePlatform(benchmark::State& state)
{
    engine::TypeRegistry types;
    slowfire::RegisterGameTypes(types);
    engine::ContentLibrary library(types);
    engine::World world;
    if (!library.Load(ContentFolder()) || !library.AddScenesToBuildTable(world) ||
        !world.scenes().LoadScene(kPlatformTestScene)) {
        state.SkipWithError(library.lastError().c_str());
        return;
    }
    engine::Screen::Ensure(world).SetResolution(1920, 1080);
    engine::ScriptedInput script(world);
    auto* walker = world.FindObjectOfType<slowfire::CustomWalkerController>();
    walker->Teleport({30, 0.25f, 0});
    script.TouchDown(1, kStickCentre);
    script.TouchDown(2, kLookSpot);
    script.TouchDown(3, kFireButton);
    int64_t frame = 0;
    auto play = [&] {
        script.TouchMove(1, (frame / 10) % 2 ? kStickLeft : kStickRight);
        script.TouchMove(2, kLookSpot + engine::Vector2{(frame % 2) ? 15.0f : -15.0f, 0});
        world.Step(kFrame);
        ++frame;
    };
    while (frame < 120) // warm up lists, pools, routine frames and the footstep clip
        play();

    const int64_t warm = frame;
    const engine::Transform& body = walker->transform();
    double moved = 0.0;
    int64_t framesMoving = 0;
    int64_t framesFiring = 0;
    const bench::AllocationMeter allocations;
    for (auto _ : state) {
        const engine::Vector3 from = body.position();
        play();
        const float step = (body.position() - from).magnitude();
        moved += step;
        framesMoving += step > 0.0f ? 1 : 0;
        framesFiring += slowfire::TouchInputManager::Fire ? 1 : 0;
    }
    const int64_t frames = frame - warm;
    allocations.ReportPer(state, "frame", frames);
    // The walker moves in physics steps, which not every frame has.
    bench::ReportWork(state, "metres moved/frame", moved / static_cast<double>(frames),
                      bench::SeenIn(framesMoving, frames, kFramesToSeeAStep));
    // The rig of this level holds no gun: the fire button is held, and read, every frame.
    bench::ReportWork(state, "frames firing", static_cast<double>(framesFiring) / static_cast<double>(frames),
                      framesFiring == frames);
}
BENCHMARK(BM_PlayerFrameOnThePlatform);

} // namespace

BENCHMARK_MAIN();
