#pragma once
#include "GameTypes.h"
#include "core/GameController.h"
#include "core/IntVariable.h"
#include "levels/LevelSelector.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace levels_tests {

constexpr float kFrame = 1.0f / 60.0f;

inline std::string FixtureFolder()
{
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures/levels").string();
}

// The run scene of tests/fixtures/levels: a level selector with a catalogue of two levels per
// difficulty (build indices 1-2 easy, 3-4 medium, 5-6 hard, 7-8 boss), its save writer, the
// loader and the game controller, the three next-level buttons and the game-over preview;
// the save record lives in a temporary data folder.
class LevelRunTest : public testing::Test {
protected:
    LevelRunTest()
    {
        slowfire::RegisterGameTypes(types);
        world.AddSystem<engine::Storage>(folder);
        loaded = library.Load(FixtureFolder()) && library.AddScenesToBuildTable(world);
        save = library.Find<slowfire::SaveTemplate>("PlayerSave");
        freeLevel = library.Find<slowfire::IntVariable>("FreeLevelIndex");
    }

    // Reads the save (as the game does before anything else), builds the run scene, lets
    // 'before' change the selector's fields, then runs the first frame.
    void StartRun(const std::function<void(slowfire::LevelSelector&)>& before = {})
    {
        ASSERT_TRUE(loaded) << library.lastError();
        save->Load(false);
        ASSERT_NE(world.scenes().LoadScene(0), nullptr) << library.lastError();
        selector = world.FindObjectOfType<slowfire::LevelSelector>();
        ASSERT_NE(selector, nullptr);
        if (before)
            before(*selector);
        world.Step(kFrame);
    }

    void Frames(int count) { world.StepFrames(count, kFrame); }
    engine::Button& Button(int index) const { return *selector->buttons[static_cast<size_t>(index)].Get(); }
    std::string TextOf(const engine::Handle<engine::Text>& text) const { return text ? text->text : std::string(); }
    // The build index of the level loaded on top of the run scene, or -1.
    int LoadedLevel()
    {
        const engine::Scene* level = world.scenes().GetSceneAt(1);
        return level ? level->buildIndex() : -1;
    }
    // Presses a next-level button and lets the chosen level load; then the level is left
    // again, as a completed level is before the next choice.
    void Choose(int button)
    {
        Button(button).onClick.Invoke();
        Frames(4);
    }
    // The first level of a run, played and left; its build index.
    int PlayFirstLevel()
    {
        slowfire::GameController::Current()->GenerateNextLevel(-1, false);
        Frames(4);
        const int first = LoadedLevel();
        LeaveLevel();
        return first;
    }
    void LeaveLevel()
    {
        if (const engine::Scene* level = world.scenes().GetSceneAt(1))
            world.scenes().UnloadSceneAsync(level->buildIndex());
        Frames(2);
    }

    engine::LogCapture log;
    testsupport::TempFolder temp;
    engine::DataFolder folder{temp.path()};
    engine::TypeRegistry types;
    engine::ContentLibrary library{types};
    bool loaded = false;
    engine::World world;
    slowfire::SaveTemplate* save = nullptr;
    slowfire::IntVariable* freeLevel = nullptr;
    slowfire::LevelSelector* selector = nullptr;
};

} // namespace levels_tests
