#include "Autoplay.h"
#include "FrameGatherer.h"
#include "Game.h"
#include "Work.h"
#include "platform/core/World.h"
#include "platform/gfx/DrawList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using slowfire::Game;
using slowfire::PlayCounter;

constexpr int kFramesPerSecond = 60;
// The first three simulated minutes are the run's warming: the bot meets the range's enemies
// and its targets burst (each builds its broken version from its template, then destroys
// it), and the guns' pools fly their bullets for the first time.
constexpr int kWarmUpFrames = 3 * 60 * kFramesPerSecond;
// Then six minutes of the bot's steady play, 70 to 95 shots a minute; from the tenth its
// guns run low and it takes up guns it has not held, whose pools warm then.
constexpr int kSteadySeconds = 6 * 60;

std::string BenchDataDir() { return (std::filesystem::temp_directory_path() / "slowfire-bench").string(); }

// One simulated second of the headless autoplay per iteration: the range, the walker on
// Bullet, the scripted player. Reports simulated seconds per real second, the play it made
// (shots, hits, frames) and heap allocations per frame in steady play.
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
    const slowfire::PlayStats before = autoplay.stats();
    const bench::AllocationMeter allocations;
    double realSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerSecond; ++i)
            frame();
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const slowfire::PlayStats& after = autoplay.stats();
    const int64_t frames = after.frames() - before.frames();
    allocations.ReportPer(state, "frame", frames);
    const double seconds = static_cast<double>(frames) / kFramesPerSecond;
    state.counters["simulated/real second"] = seconds / realSeconds;
    const auto perSecond = [&](PlayCounter counter) {
        return static_cast<double>(after.count(counter) - before.count(counter)) / seconds;
    };
    bench::ReportWork(state, "frames/iteration", static_cast<double>(frames) / static_cast<double>(state.iterations()),
                      frames == state.iterations() * kFramesPerSecond);
    bench::ReportWork(state, "shots/second", perSecond(PlayCounter::ShotsFired),
                      after.count(PlayCounter::ShotsFired) > before.count(PlayCounter::ShotsFired));
    state.counters["hits/second"] = perSecond(PlayCounter::Hits);
}
BENCHMARK(BM_HeadlessAutoplaySecond)->Unit(benchmark::kMillisecond)->Iterations(kSteadySeconds);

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
    const bench::AllocationMeter allocations;
    for (auto _ : state) {
        slowfire::FrameGatherer::Gather(game.world(), list);
        benchmark::DoNotOptimize(list.meshes.data());
    }
    allocations.ReportPer(state, "frame", state.iterations());
    bench::ReportWork(state, "meshes", static_cast<double>(list.meshes.size()), !list.meshes.empty());
}
BENCHMARK(BM_GatherRangeFrame);

} // namespace

BENCHMARK_MAIN();
