#pragma once
#include "flow/GameManager.h"
#include "levels/EndZone.h"
#include "levels/LevelSelector.h"
#include "persistence/SaveTemplate.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "player/CustomWalkerController.h"
#include "player/PlayerHealth.h"
#include "player/PlayerRig.h"
#include "support/ContentFixture.h"
#include "support/TempFolder.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace flow_tests {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHeadquarters = 5; // the range
constexpr int kTutorial = 6;

// The game from content/ as the app runs it, from its first scene on: the engine services,
// the save and the analytics log in a temporary data folder. A test says what the save holds
// before the start (nothing: a first start).
class RunTest : public testing::Test {
protected:
    RunTest()
    {
        engine::Input::Ensure(world);
        engine::Screen::Ensure(world).SetResolution(1920, 1080);
        engine::EventSystem::Ensure(world);
        engine::PhysicsWorld::Ensure(world);
        engine::RenderSystem::Ensure(world);
        engine::AudioSystem::Ensure(world);
        world.AddSystem<engine::Storage>(folder);
        world.AddSystem<engine::Analytics>().AddSink(std::make_unique<engine::AnalyticsLog>(folder));
        loaded = content.Load(testsupport::GameContentFolder());
        if (const auto* physics = loaded ? content.Find<engine::PhysicsSettings>("Physics") : nullptr)
            physics->Apply();
    }

    // A save file as a player left it: 'change' sets the record from its first-start values.
    void WriteSave(const std::function<void(slowfire::SaveTemplate&)>& change)
    {
        slowfire::SaveTemplate* save = Save();
        save->UseDataFolder(folder);
        save->Load(false);
        change(*save);
        save->Save();
        save->Flush();
    }
    // Boot, the title, PLAY, and on until the game controller's first level is in play.
    void StartTheGame()
    {
        ASSERT_TRUE(loaded) << content.lastError();
        ASSERT_NE(content.LoadScene(world, "Boot"), nullptr) << content.lastError();
        ASSERT_TRUE(StepUntil([&] { return PlayButton() != nullptr; })) << "the title came";
        PlayButton()->onClick.Invoke();
        ASSERT_TRUE(StepUntil([&] { return LevelInPlay() >= 0; })) << "a level came";
        Frames(2);
    }

    template <class F>
    bool StepUntil(F done, int frames = 300)
    {
        for (int frame = 0; frame < frames; ++frame) {
            if (done())
                return true;
            world.Step(kFrame);
        }
        return done();
    }
    void Frames(int count) { world.StepFrames(count, kFrame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    slowfire::SaveTemplate* Save() const { return content.Find<slowfire::SaveTemplate>("PlayerSave"); }
    slowfire::GameManager* Game() const { return slowfire::GameManager::Instance(); }
    slowfire::UIScreen* CurrentScreen() const
    {
        const slowfire::UIManager* ui = slowfire::UIManager::Instance();
        return ui ? ui->CurrentScreen() : nullptr;
    }
    engine::Button* PlayButton() const;
    // The level on top of the game scene whose load the controller asked for, or -1.
    int LevelInPlay()
    {
        const engine::Scene* level = world.scenes().GetSceneAt(1);
        const slowfire::GameManager* game = Game();
        return level && game && level->buildIndex() == game->currentLevelSceneIndex() ? level->buildIndex() : -1;
    }
    slowfire::CustomWalkerController* Walker() const
    {
        const auto* rig = world.FindObjectOfType<slowfire::PlayerRig>();
        return rig ? rig->walker.Get() : nullptr;
    }
    // The player walks into the exit zone of the level in play, once its waves are cleared.
    void WalkIntoTheExit();
    // Through the level's wave trigger, shooting every enemy as it wakes, until the exit opens.
    void ClearTheWaves(const slowfire::EndZone& exit);
    // Out of the headquarters into a run's first level.
    void StartARun();
    // The level's exit, and the level-completed screen.
    void CompleteTheLevel();
    // The free level of the level-completed screen, and on until it is in play (a perk screen
    // that comes first is answered with its first perk).
    void TakeTheFreeLevel();
    void KillThePlayer() const;

    engine::LogCapture log;
    testsupport::TempFolder temp;
    engine::DataFolder folder{temp.path()};
    testsupport::ContentFixture content;
    engine::World world;
    bool loaded = false;
};

} // namespace flow_tests
