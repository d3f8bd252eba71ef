// Loading and preparing a combat level, from the choice on the level-completed screen to the
// level's first playable frame: the background scene build, the part variants placed and the
// navigation mesh built on the level as it then stands. The largest level of content/
// ("Reactor") on top of the game scene. Goals: under 150 ms on one core to play, under 20 ms
// to unload. The floor builds the same scene at once and its mesh alone, with no frames between.
#include "GameTypes.h"
#include "core/GameController.h"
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

// The game scene from content/, with the engine services the app runs it with.
struct GameScene {
    engine::DataFolder folder{(std::filesystem::temp_directory_path() / "slowfire-levels-bench").string()};
    engine::TypeRegistry types;
    engine::ContentLibrary library{types};
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(1);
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
        library.Find<slowfire::SaveTemplate>("PlayerSave")->Load(false);
        level = w.scenes().BuildIndexOf("Reactor");
        if (!w.scenes().LoadScene(w.scenes().BuildIndexOf("Game")) || level < 0)
            return false;
        w.StepFrames(3, kFrame);
        // Once through, so that the level is the one just finished, as after a real completion.
        slowfire::GameController::Current()->GenerateNextLevel(level, true);
        return StepUntil([&] { return LevelLoaded(); }) && Unload();
    }
    bool LevelLoaded() const { return world->scenes().GetSceneByBuildIndex(level) != nullptr; }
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
    bool Unload()
    {
        bool gone = false;
        auto* loader = world->FindObjectOfType<slowfire::LevelLoader>();
        loader->UnloadLevel(level, slowfire::LevelLoader::Callback::Bind(&gone, [&gone] { gone = true; }));
        return StepUntil([&] { return gone; });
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
        slowfire::GameController::Current()->GenerateNextLevel(game.level, false);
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
        if (!game.Unload()) {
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
        slowfire::GameController::Current()->GenerateNextLevel(game.level, false);
        if (!game.StepUntil([&] { return game.LevelLoaded(); })) {
            state.SkipWithError("the level did not load");
            return;
        }
        state.ResumeTiming();
        if (!game.Unload()) {
            state.SkipWithError("the level did not unload");
            return;
        }
    }
}
BENCHMARK(BM_UnloadLevel)->Unit(benchmark::kMillisecond);

// The floor: the same scene built at once, with no part variants, then its mesh built once.
void BM_BuildLevelSceneThenItsMesh(benchmark::State& state)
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
        if (!surface) {
            state.SkipWithError("the level did not build");
            return;
        }
        surface->BuildNavMesh();
        benchmark::DoNotOptimize(surface->hasData());
        state.PauseTiming();
        scenes.UnloadSceneAsync(level);
        game.world->StepFrames(2, kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLevelSceneThenItsMesh)->Unit(benchmark::kMillisecond);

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
