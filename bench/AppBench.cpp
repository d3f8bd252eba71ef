#include "Autoplay.h"
#include "FrameGatherer.h"
#include "Game.h"
#include "Work.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/gfx/DrawList.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using slowfire::Game;
using slowfire::PlayCounter;

constexpr int kFramesPerSecond = 60;
// The first three simulated minutes are the game's warming: the title, the tutorial, the
// headquarters, where the bot meets the range's enemies and its targets burst (each builds
// its broken version from its template, then destroys it), and the guns' pools fly their
// bullets for the first time; then the run's first levels.
constexpr int kWarmUpFrames = 3 * 60 * kFramesPerSecond;
// Then six minutes of the bot's run, level after level.
constexpr int kSteadySeconds = 6 * 60;
// A level's first two seconds are still its coming: its components start, its loot is
// handed out, its enemies wake.
constexpr int kSettlingFrames = 2 * kFramesPerSecond;
constexpr int kLevelScenePosition = 1;

// An empty data folder: every run starts as a first start, at the title.
std::string FreshDataDir()
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "slowfire-bench";
    std::filesystem::remove_all(dir);
    return dir.string();
}

// Where the game stands: the level on top of the game scene, the scenes loaded, the screen
// shown and the levels completed (an exit changes it before its level goes). Play is a level
// under the HUD with no scene coming or going.
struct Situation {
    const engine::Scene* level = nullptr;
    int scenes = 0;
    const slowfire::UIScreen* screen = nullptr;
    int levelsCompleted = 0;

    static Situation Of(Game& game)
    {
        const engine::SceneManager& scenes = game.world().scenes();
        const slowfire::UIManager* ui = slowfire::UIManager::Instance();
        const slowfire::GameManager* manager = slowfire::GameManager::Instance();
        return {scenes.GetSceneAt(kLevelScenePosition), scenes.sceneCount(), ui ? ui->CurrentScreen() : nullptr,
                manager ? manager->levelCompletedCount : 0};
    }
    bool IsPlay() const
    {
        const slowfire::GameManager* manager = slowfire::GameManager::Instance();
        return level && scenes == kLevelScenePosition + 1 && manager && screen == manager->GUI.Get();
    }
    bool operator==(const Situation&) const = default;
};

// Frames and their allocations, those of settled play apart from the rest.
class FrameTally {
public:
    template <class Frame>
    void Run(Game& game, Frame&& frame)
    {
        const Situation before = Situation::Of(game);
        const uint64_t start = bench::AllocationCount();
        frame();
        const uint64_t allocations = bench::AllocationCount() - start;
        const bool unchanged = Situation::Of(game) == before;
        const bool play = unchanged && before.IsPlay() && sameFrames_ >= kSettlingFrames;
        sameFrames_ = unchanged ? sameFrames_ + 1 : 0;
        ++frames_;
        allocations_ += allocations;
        playFrames_ += play ? 1 : 0;
        playAllocations_ += play ? allocations : 0;
    }
    void Report(benchmark::State& state) const
    {
        const auto per = [](uint64_t count, int64_t frames) {
            return static_cast<double>(count) / static_cast<double>(frames > 0 ? frames : 1);
        };
        state.counters["allocations/frame"] = per(allocations_, frames_);
        state.counters["allocations/play frame"] = per(playAllocations_, playFrames_);
        bench::ReportWork(state, "play frames %", 100.0 * per(playFrames_, frames_), playFrames_ > 0);
    }
    int64_t frames() const { return frames_; }

private:
    int sameFrames_ = 0;
    int64_t frames_ = 0;
    int64_t playFrames_ = 0;
    uint64_t allocations_ = 0;
    uint64_t playAllocations_ = 0;
};

// The scripted player takes the game from the title to the headquarters, the range.
bool PlayToTheRange(Game& game, slowfire::Autoplay& autoplay)
{
    constexpr int kMostFrames = 120 * kFramesPerSecond;
    for (int i = 0; i < kMostFrames; ++i) {
        const slowfire::GameManager* manager = slowfire::GameManager::Instance();
        const engine::Scene* level = game.world().scenes().GetSceneAt(kLevelScenePosition);
        if (manager && level && level->buildIndex() == manager->museumLevelIndex)
            return true;
        autoplay.BeforeStep();
        game.Step(Game::kFrameSeconds);
        autoplay.AfterStep();
    }
    return false;
}

// One simulated second of the headless autoplay per iteration: a run of combat levels with
// their enemies, the walker on Bullet, the scripted player crossing each level to its exit and
// taking the free next level. Reports simulated seconds per real second, the play it made
// (shots, hits, levels, frames) and heap allocations per frame: in settled play, and in all
// frames with the level changes between.
void BM_HeadlessAutoplaySecond(benchmark::State& state)
{
    Game game(1, FreshDataDir(), slowfire::SoundOutput::Silent);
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
    FrameTally tally;
    double realSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerSecond; ++i)
            tally.Run(game, frame);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const slowfire::PlayStats& after = autoplay.stats();
    const int64_t frames = after.frames() - before.frames();
    tally.Report(state);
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
    bench::ReportWork(state, "levels/minute", 60.0 * perSecond(PlayCounter::LevelsCompleted),
                      after.count(PlayCounter::LevelsCompleted) > before.count(PlayCounter::LevelsCompleted));
}
BENCHMARK(BM_HeadlessAutoplaySecond)->Unit(benchmark::kMillisecond)->Iterations(kSteadySeconds);

// The peak resident memory of the process so far, in megabytes (ru_maxrss is in kilobytes).
double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A whole headless autoplay of ten simulated minutes from a first start, load included, as
// `--headless --autoplay 600` plays it: the title, the tutorial, the headquarters, then a run
// level after level. Reports simulated seconds per real second (goal: at least 200) and the
// process's peak memory (goal: under 200 MB), with the levels and shots that prove the run.
void BM_WholeHeadlessRun(benchmark::State& state)
{
    constexpr float kRunSeconds = 600.0f;
    int64_t frames = 0;
    int levels = 0;
    int shots = 0;
    double realSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Game game(7, FreshDataDir(), slowfire::SoundOutput::Silent);
        if (!game.Load()) {
            state.SkipWithError("content did not load");
            return;
        }
        game.SetScreenSize(1280, 720);
        slowfire::Autoplay autoplay(game, 7, kRunSeconds);
        while (!autoplay.finished()) {
            autoplay.BeforeStep();
            game.Step(Game::kFrameSeconds);
            autoplay.AfterStep();
        }
        frames = autoplay.stats().frames();
        levels = autoplay.stats().count(PlayCounter::LevelsCompleted);
        shots = autoplay.stats().count(PlayCounter::ShotsFired);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double simulated = static_cast<double>(frames) / kFramesPerSecond;
    state.counters["simulated/real second"] = simulated * static_cast<double>(state.iterations()) / realSeconds;
    state.counters["peak MB"] = PeakMegabytes();
    bench::ReportWork(state, "simulated seconds", simulated, simulated >= kRunSeconds - 1.0);
    bench::ReportWork(state, "levels completed", levels, levels > 0);
    bench::ReportWork(state, "shots", shots, shots > 0);
}
BENCHMARK(BM_WholeHeadlessRun)->Unit(benchmark::kSecond)->Iterations(1);

// What the window does before drawing: the range's rendering state into a draw list.
void BM_GatherRangeFrame(benchmark::State& state)
{
    Game game(1, FreshDataDir(), slowfire::SoundOutput::Silent);
    slowfire::Autoplay autoplay(game, 1, 1.0e6f);
    if (!game.Load() || !PlayToTheRange(game, autoplay)) {
        state.SkipWithError("content did not load, or the range never came");
        return;
    }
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
