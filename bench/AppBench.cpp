#include "AllocationCounter.h"
#include "Autoplay.h"
#include "FrameGatherer.h"
#include "Game.h"
#include "platform/core/World.h"
#include "platform/gfx/DrawList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using slowfire::Game;

constexpr int kWarmUpFrames = 240;
constexpr int kFramesPerSecond = 60;

std::string BenchDataDir() { return (std::filesystem::temp_directory_path() / "slowfire-bench").string(); }

// One simulated second of the headless autoplay per iteration: the range, the walker on
// Bullet, the scripted player. Reports simulated seconds per real second and heap
// allocations per frame after warm-up.
void BM_HeadlessAutoplaySecond(benchmark::State& state)
{
    Game game(1, BenchDataDir(), slowfire::SoundOutput::Silent);
    if (!game.Load()) {
        state.SkipWithError("content did not load");
        return;
    }
    game.SetScreenSize(1280, 720);
    slowfire::Autoplay autoplay(game, 1, 1.0e6f);
    auto frame = [&] {
        autoplay.BeforeStep();
        game.Step(Game::kFrameSeconds);
        autoplay.AfterStep();
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame();
    const uint64_t allocationsBefore = bench::AllocationCount();
    double realSeconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerSecond; ++i)
            frame();
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += kFramesPerSecond;
    }
    state.counters["simulatedPerRealSecond"] = static_cast<double>(frames) / kFramesPerSecond / realSeconds;
    state.counters["allocationsPerFrame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessAutoplaySecond)->Unit(benchmark::kMillisecond);

// What the window does before drawing: the range's rendering state into a draw list.
void BM_GatherRangeFrame(benchmark::State& state)
{
    Game game(1, BenchDataDir(), slowfire::SoundOutput::Silent);
    if (!game.Load()) {
        state.SkipWithError("content did not load");
        return;
    }
    game.Step(Game::kFrameSeconds);
    engine::DrawList list;
    slowfire::FrameGatherer::Gather(game.world(), list);
    const uint64_t allocationsBefore = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        slowfire::FrameGatherer::Gather(game.world(), list);
        benchmark::DoNotOptimize(list.meshes.data());
        ++frames;
    }
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["allocationsPerFrame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_GatherRangeFrame);

} // namespace

BENCHMARK_MAIN();
