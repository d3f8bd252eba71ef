#pragma once
#include "GameTypes.h"
#include "core/GameController.h"
#include "core/IntVariable.h"
#include "flow/GameManager.h"
#include "levels/LevelSelector.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace levels_tests {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHub = 9;

inline std::string FixtureFolder()
{
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures/levels").string();
}

// The run of tests/fixtures/levels: a game scene ("Run") with the game controller, a level
// selector with a catalogue of two levels per difficulty (build indices 1-2 easy, 3-4 medium,
// 5-6 hard, 7-8 boss), its save writer and loader, the three next-level buttons and the
// game-over preview; a headquarters ("Hub", 9). The save record lives in a temporary data
// folder and says the tutorial is done, so the run scene sends the player to the
// headquarters, as the game does.
class LevelRunTest : public testing::Test {
protected:
    LevelRunTest()
    {
        slowfire::RegisterGameTypes(types);
        world.AddSystem<engine::Storage>(folder);
    }

    // Copies the fixture into a content folder of the test's own, the level selector's
    // fields as 'selectorFields' (a JSON object) sets them, and loads it.
    bool LoadContent(std::string_view selectorFields = "{}")
    {
        std::filesystem::copy(FixtureFolder(), content.path(), std::filesystem::copy_options::recursive);
        engine::JsonValue scene;
        engine::JsonValue fields;
        std::string error;
        if (!engine::ParseJson(content.Read("scenes/run.json"), scene, error) ||
            !engine::ParseJson(selectorFields, fields, error))
            return false;
        engine::JsonValue& selector = const_cast<engine::JsonValue&>(scene.Find("objects")->items()[0]);
        for (const auto& [key, value] : fields.members())
            selector.Find("components")->Find("LevelSelector")->Set(key, value);
        content.Write("scenes/run.json", engine::WriteJson(scene));
        loaded = library.Load(content.path()) && library.AddScenesToBuildTable(world);
        save = library.Find<slowfire::SaveTemplate>("PlayerSave");
        freeLevel = library.Find<slowfire::IntVariable>("FreeLevelIndex");
        return loaded;
    }

    // Writes the save ('prepare' may change it first), builds the run scene and lets the
    // controller's first dispatch load its level.
    void StartRun(std::string_view selectorFields = "{}",
                  const std::function<void(slowfire::SaveTemplate&)>& prepare = {})
    {
        ASSERT_TRUE(LoadContent(selectorFields)) << library.lastError();
        save->Load(false);
        save->tutorialCompleted = 1;
        if (prepare)
            prepare(*save);
        save->Save();
        save->Flush();
        ASSERT_NE(world.scenes().LoadScene(0), nullptr) << library.lastError();
        selector = world.FindObjectOfType<slowfire::LevelSelector>();
        game = slowfire::GameManager::Instance();
        ASSERT_NE(selector, nullptr);
        ASSERT_NE(game, nullptr);
        Frames(4);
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
    // Out of the headquarters into the run's first level; its build index.
    int FirstLevel()
    {
        game->GenerateFirstLevel();
        Frames(6);
        return LoadedLevel();
    }
    // The level's exit: it is unloaded and the level-completed screen fills its buttons.
    void CompleteLevel()
    {
        game->ChangeLevel();
        Frames(3);
    }
    // A next-level button pressed, and the chosen level loaded.
    void Choose(int button)
    {
        Button(button).onClick.Invoke();
        Frames(4);
    }

    engine::LogCapture log;
    testsupport::TempFolder temp;
    testsupport::TempFolder content;
    engine::DataFolder folder{temp.path()};
    engine::TypeRegistry types;
    engine::ContentLibrary library{types};
    bool loaded = false;
    engine::World world;
    slowfire::SaveTemplate* save = nullptr;
    slowfire::IntVariable* freeLevel = nullptr;
    slowfire::LevelSelector* selector = nullptr;
    slowfire::GameManager* game = nullptr;
};

} // namespace levels_tests
