// Enemies: a fight on the range's navigation mesh with 30 and 60 enemies (sight checks, the
// crowd's passes and tokens, agents, trees and state machines), beside the range's frame with
// no extra enemies (the floor); and the token grant's cost as the number of requesters grows.
#include "AllocationCounter.h"
#include "Work.h"
#include "Game.h"
#include "ToTheHeadquarters.h"

#include "enemies/EnemyCrowndController.h"
#include "enemies/EnemyStateController.h"
#include "enemies/EnemyTargetDetection.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/PatrolPath.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/CustomWalkerController.h"
#include "player/PlayerHealth.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using slowfire::Game;

constexpr int kWarmUpFrames = 300;
constexpr int kColumns = 10;
constexpr int kMostSetUpFrames = 180 * 60; // from the title to the headquarters

std::string BenchDataDir() { return (std::filesystem::temp_directory_path() / "slowfire-enemies-bench").string(); }

// The game's range with extra enemies in rows downrange, grunts and skirmishers taking turns,
// the grunts on the range's patrol routes, and the player standing at the firing line.
class Fight {
public:
    // 'allTrees': every enemy's tree runs, not only the three nearest.
    bool Load(int enemies, bool allTrees)
    {
        if (!game.Load() || !bench::PlayToTheHeadquarters(game, kMostSetUpFrames))
            return false;
        engine::World& w = game.world();
        auto* crowd = slowfire::EnemyCrowndController::Instance();
        auto* walker = w.FindObjectOfType<slowfire::CustomWalkerController>();
        const engine::Template* grunt = game.content().FindTemplate("EnemyGrunt");
        const engine::Template* skirmisher = game.content().FindTemplate("EnemySkirmisher");
        GameObject* route = w.Find("West Route");
        if (!crowd || !walker || !grunt || !skirmisher || !route)
            return false;
        playerHealth_ = walker->GetComponent<slowfire::PlayerHealth>();
        if (!playerHealth_)
            return false;
        walker->Teleport({0, 0, 8});
        crowd->maxNumberActivatedEnemies = allTrees ? 1000 : crowd->maxNumberActivatedEnemies;
        w.BeginBuild();
        for (int i = 0; i < enemies; ++i) {
            const Vector3 at{-11.0f + 2.4f * static_cast<float>(i % kColumns), 0, 12.5f + 1.8f * static_cast<float>(i / kColumns)};
            GameObject* enemy = w.Instantiate(i % 2 == 0 ? *grunt : *skirmisher, at, engine::Quaternion::Euler(0, 180, 0));
            if (auto* moods = enemy->GetComponent<slowfire::EnemyStateController>())
                moods->patrolPath = route->GetComponent<slowfire::PatrolPath>();
        }
        w.EndBuild();
        return true;
    }

    // The player stands in front of them all run, and dead it would leave their sight; the
    // game may leave the tutorial's god mode after the bench's arrival, so it is held here.
    void Frame()
    {
        playerHealth_->SetGodMode(true);
        game.Step(Game::kFrameSeconds);
    }

    // What the enemies are doing, to show the frame did their work.
    void Report(benchmark::State& state)
    {
        int seeing = 0;
        int walking = 0;
        int trees = 0;
        for (const auto* sight : game.world().FindObjectsOfType<slowfire::EnemyTargetDetection>())
            seeing += sight->visibleTargets.empty() ? 0 : 1;
        for (const auto* agent : game.world().FindObjectsOfType<engine::NavMeshAgent>())
            walking += agent->velocity().magnitude() > 0.1f ? 1 : 0;
        for (const auto* tree : game.world().FindObjectsOfType<engine::BehaviorTree>())
            trees += tree->IsRunning() ? 1 : 0;
        const auto* crowd = slowfire::EnemyCrowndController::Instance();
        bench::ReportWork(state, "enemies", static_cast<double>(crowd->currentEnemies.size()),
                          !crowd->currentEnemies.empty());
        bench::ReportWork(state, "seeingPlayer", seeing, seeing > 0);
        bench::ReportWork(state, "tokenHolders", static_cast<double>(crowd->enemyWithToken.size()),
                          !crowd->enemyWithToken.empty());
        state.counters["walking"] = walking;
        state.counters["treesRunning"] = trees;
    }

    Game game{3, BenchDataDir(), slowfire::SoundOutput::Silent};

private:
    slowfire::PlayerHealth* playerHealth_ = nullptr;
};

// range(0): enemies added to the range's four; range(1): 1 when every tree runs.
void BM_EnemyFightFrame(benchmark::State& state)
{
    Fight fight;
    if (!fight.Load(static_cast<int>(state.range(0)), state.range(1) == 1)) {
        state.SkipWithError("the fight did not set up");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
        fight.Frame();
    const uint64_t allocationsBefore = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        fight.Frame();
        ++frames;
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    fight.Report(state);
}
BENCHMARK(BM_EnemyFightFrame)
    ->Args({0, 0})
    ->Args({26, 0})
    ->Args({26, 1})
    ->Args({56, 0})
    ->Args({56, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// n requesters at spread distances ask for a token once a frame each; the crowd ranks them
// once a frame. The fit over n says how the cost grows.
void BM_TokenGrantFrame(benchmark::State& state)
{
    const int requesters = static_cast<int>(state.range(0));
    engine::World world(1);
    GameObject* player = world.CreateGameObject("Player");
    world.BeginBuild();
    auto* crowd = world.CreateGameObject("Crowd")->AddComponent<slowfire::EnemyCrowndController>();
    crowd->player = player;
    std::vector<slowfire::EnemyWeaponController*> controllers;
    for (int i = 0; i < requesters; ++i) {
        GameObject* enemy = world.CreateGameObject("Enemy");
        enemy->transform().SetPosition({std::fmod(static_cast<float>(i) * 7.31f, 50.0f), 0, static_cast<float>(i % 13)});
        controllers.push_back(enemy->AddComponent<slowfire::EnemyWeaponController>());
    }
    world.EndBuild();
    world.Step(Game::kFrameSeconds);
    int64_t granted = 0;
    for (auto _ : state) {
        for (slowfire::EnemyWeaponController* controller : controllers)
            granted += controller->CanAttack(player, false) ? 1 : 0;
        state.PauseTiming();
        world.Step(Game::kFrameSeconds);
        state.ResumeTiming();
    }
    state.SetComplexityN(requesters);
    bench::ReportWork(state, "grantedPerFrame", static_cast<double>(granted) / static_cast<double>(state.iterations()),
                      granted > 0);
}
BENCHMARK(BM_TokenGrantFrame)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oAuto)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
