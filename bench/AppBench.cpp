#include "Autoplay.h"
#include "FiringRange.h"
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
// The run warms until the range's training targets have all burst and their broken versions
// are gone (each is built from its template and destroyed seconds later), the guns' pools
// having flown their bullets a first time meanwhile; ten simulated minutes at most.
constexpr int kMostWarmUpFrames = 10 * 60 * kFramesPerSecond;
constexpr int kFramesForTheLastPieces = 30 * kFramesPerSecond;
// Then three minutes of the bot's steady play, 70 to 95 shots a minute; from about the tenth
// its guns run low and it takes up guns it has not held, whose pools warm then.
constexpr int kSteadySeconds = 3 * 60;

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
    const auto targetsLeft = [&] {
        return autoplay.stats().count(PlayCounter::TargetsDestroyed) < slowfire::FiringRange::kTargetCount;
    };
    for (int i = 0; i < kMostWarmUpFrames && targetsLeft(); ++i)
        frame();
    for (int i = 0; i < kFramesForTheLastPieces; ++i)
        frame();
    if (targetsLeft()) {
        state.SkipWithError("the range's targets did not all burst in the warm-up");
        return;
    }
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
