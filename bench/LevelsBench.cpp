// Loading and preparing a combat level, from the choice on the level-completed screen to the
// level's first playable frame: the background scene build, the part variants placed and the
// navigation mesh built on the level as it then stands. The largest level of content/
// ("Reactor") on top of the game scene. Goals: under 150 ms on one core to play, under 20 ms
// from its exit to the level-completed screen. The floor builds the same scene at once, with no
// frames between; the mesh build is timed alone too.
#include "GameTypes.h"
#include "core/IntVariable.h"
#include "flow/GameManager.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLoader.h"
#include "levels/LevelPartReplacer.h"
#include "persistence/SaveTemplate.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Storage.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 30;

std::string ContentFolder()
{
    if (const char* folder = std::getenv("SLOWFIRE_CONTENT"))
        return folder;
    return (std::filesystem::path(__FILE__).parent_path() / "../content").lexically_normal().string();
}

// The game scene from content/, with the engine services the app runs it with, started for a
// player past the tutorial and taken through the headquarters into a run.
struct GameScene {
    engine::DataFolder folder{(std::filesystem::temp_directory_path() / "slowfire-levels-bench").string()};
    engine::TypeRegistry types;
    engine::ContentLibrary library{types};
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(1);
    slowfire::GameManager* game = nullptr;
    int level = -1;

    bool Load()
    {
        slowfire::RegisterGameTypes(types);
        engine::World& w = *world;
        engine::Input::Ensure(w);
        engine::Screen::Ensure(w).SetResolution(1280, 720);
        engine::EventSystem::Ensure(w);
        engine::PhysicsWorld::Ensure(w);
        engine::RenderSystem::Ensure(w);
        engine::AudioSystem::Ensure(w);
        w.AddSystem<engine::Storage>(folder);
        if (!library.Load(ContentFolder()) || !library.AddScenesToBuildTable(w))
            return false;
        auto* save = library.Find<slowfire::SaveTemplate>("PlayerSave");
        save->Load(false);
        save->tutorialCompleted = 1;
        save->levelIndex = 0;
        save->Save();
        save->Flush();
        level = w.scenes().BuildIndexOf("Reactor");
        if (!w.scenes().LoadScene(w.scenes().BuildIndexOf("Game")) || level < 0)
            return false;
        game = slowfire::GameManager::Instance();
        if (!game || !StepUntil([&] { return LevelAt(game->museumLevelIndex); }))
            return false;
        // Perk screens wait for a choice; the level's own preparation is what is timed.
        game->perkLimit = 0;
        game->GenerateFirstLevel();
        return StepUntil([&] { return LevelAt(game->currentLevelSceneIndex()) && game->currentLevelSceneIndex() != game->museumLevelIndex; }) &&
               Complete();
    }
    bool LevelAt(int buildIndex) const
    {
        const engine::Scene* loaded = world->scenes().GetSceneAt(1);
        return loaded && loaded->buildIndex() == buildIndex;
    }
    bool LevelLoaded() const { return LevelAt(level); }
    // Steps until 'done' or a frame budget runs out; false when it ran out.
    template <class F>
    bool StepUntil(F done)
    {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            world->Step(kFrame);
            if (done())
                return true;
        }
        return false;
    }
    // The free choice of the level-completed screen, made the largest level.
    void Choose()
    {
        game->freeLevelIndex->RuntimeValue = level;
        game->GenerateNextLevel(level, false);
    }
    // The level's exit: it goes, and the level-completed screen fills.
    bool Complete()
    {
        game->ChangeLevel();
        return StepUntil([&] { return world->scenes().GetSceneAt(1) == nullptr; });
    }
};

void BM_ChooseLevelToFirstPlayableFrame(benchmark::State& state)
{
    GameScene game;
    if (!game.Load()) {
        state.SkipWithError("content did not load");
        return;
    }
    int frames = 0;
    int parts = 0;
    bool meshBuilt = true;
    for (auto _ : state) {
        game.Choose();
        // The frame after the load is the level's first: its components start and the player is in.
        int taken = 0;
        if (!game.StepUntil([&] { return ++taken, game.LevelLoaded(); }) || !game.StepUntil([] { return true; })) {
            state.SkipWithError("the level did not load");
            return;
        }
        state.PauseTiming();
        frames = taken + 1;
        const auto* generator = game.world->FindObjectOfType<slowfire::LevelGenerator>();
        meshBuilt = meshBuilt && generator && generator->generated() && generator->surface->hasData();
        parts = static_cast<int>(game.world->FindObjectsOfType<slowfire::LevelPartReplacer>(true).size());
        if (!game.Complete()) {
            state.SkipWithError("the level did not unload");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["framesToPlay"] = frames;
    state.counters["placeholdersLeft"] = parts;
    state.counters["meshBuilt"] = meshBuilt ? 1 : 0;
    state.counters["objects"] = static_cast<double>(game.world->objects().size());
}
BENCHMARK(BM_ChooseLevelToFirstPlayableFrame)->Unit(benchmark::kMillisecond);

void BM_UnloadLevel(benchmark::State& state)
{
    GameScene game;
    if (!game.Load()) {
        state.SkipWithError("content did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.Choose();
        if (!game.StepUntil([&] { return game.LevelLoaded(); })) {
            state.SkipWithError("the level did not load");
            return;
        }
        state.ResumeTiming();
        if (!game.Complete()) {
            state.SkipWithError("the level did not unload");
            return;
        }
    }
}
BENCHMARK(BM_UnloadLevel)->Unit(benchmark::kMillisecond);

// The floor: the same scene built at once, in one call with no frames between; the scene-loaded
// notice prepares it as the choice does (part variants, mesh).
void BM_BuildLevelSceneAtOnce(benchmark::State& state)
{
    GameScene game;
    if (!game.Load()) {
        state.SkipWithError("content did not load");
        return;
    }
    engine::SceneManager& scenes = game.world->scenes();
    for (auto _ : state) {
        engine::Scene* level = scenes.LoadScene(game.level, engine::LoadSceneMode::Additive);
        auto* surface = level ? game.world->FindObjectOfType<engine::NavMeshSurface>() : nullptr;
        if (!surface || !surface->hasData()) {
            state.SkipWithError("the level did not build and prepare");
            return;
        }
        state.PauseTiming();
        scenes.UnloadSceneAsync(level);
        game.world->StepFrames(2, kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLevelSceneAtOnce)->Unit(benchmark::kMillisecond);

// The mesh alone, built again on the loaded level.
void BM_LevelNavMeshBuild(benchmark::State& state)
{
    GameScene game;
    if (!game.Load() || !game.world->scenes().LoadScene(game.level, engine::LoadSceneMode::Additive)) {
        state.SkipWithError("content did not load");
        return;
    }
    auto* surface = game.world->FindObjectOfType<engine::NavMeshSurface>();
    for (auto _ : state) {
        surface->BuildNavMesh();
        benchmark::DoNotOptimize(surface->hasData());
    }
}
BENCHMARK(BM_LevelNavMeshBuild)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
