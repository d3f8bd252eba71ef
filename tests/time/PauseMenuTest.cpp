/*
 * Drives the pause menu together with the UI manager and the time manager, and checks that the
 * screen shown and the game clock change together. The fixture builds a HUD screen and a pause
 * screen under one canvas, hands both to their owners and links the menu's resume event to
 * TimeManager::ResumeGame. The tests then pause and resume by direct calls or by a scripted
 * button, and read the current screen, the time scale and TimeManager's static flags.
 */
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "signals/GameManagerSignals.h"
#include "signals/WeaponSignals.h"
#include "time/TimeManager.h"
#include "ui/PauseMenu.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

namespace {

using slowfire::TimeManager;

constexpr float kFrame = 1.0f / 60.0f;

// The pause screen over the HUD, the pause controller and the time manager it resumes.
class PauseMenuTest : public testing::Test {
protected:
    PauseMenuTest()
    {
        // The references between the objects are filled in before EndBuild. The UI signal is
        // raised after it, and one frame runs before a test starts.
        world.BeginBuild();
        time = world.CreateGameObject("Time")->AddComponent<TimeManager>();
        engine::GameObject* root = world.CreateGameObject("UI");
        root->AddComponent<engine::Canvas>();
        ui = root->AddComponent<slowfire::UIManager>();
        hud = AddScreen(*root, "HUD");
        pauseScreen = AddScreen(*root, "Pause");
        ui->GUIScreen = &hud->gameObject();
        menu = root->AddComponent<slowfire::PauseMenu>();
        menu->pauseScreen = &pauseScreen->gameObject();
        menu->onResume.AddListener(time, &TimeManager::ResumeGame);
        world.EndBuild();
        slowfire::GameManagerSignals::initializeUI.Raise(true);
        world.Step(kFrame);
    }

    slowfire::UIScreen* AddScreen(engine::GameObject& root, const char* name)
    {
        engine::GameObject* object = world.CreateGameObject(name);
        object->transform().SetParent(&root.transform(), false);
        object->AddComponent<engine::RectTransform>();
        // Both screens start inactive, so the HUD that the first test finds as current was opened
        // by the initializeUI signal.
        object->SetActive(false);
        return object->AddComponent<slowfire::UIScreen>();
    }

    // Esc on a desktop.
    void PressCancel()
    {
        script.TapButton("Cancel");
        world.Step(kFrame);
        world.Step(kFrame);
    }

    engine::World world;
    // Declared after the world it is bound to: members are built in this order and destroyed in
    // reverse.
    engine::ScriptedInput script{world};
    TimeManager* time = nullptr;
    slowfire::UIManager* ui = nullptr;
    slowfire::UIScreen* hud = nullptr;
    slowfire::UIScreen* pauseScreen = nullptr;
    slowfire::PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, PauseStopsTheGameClockAndResumeRunsItAgain)
{
    ASSERT_EQ(ui->CurrentScreen(), hud);
    menu->Pause();
    EXPECT_EQ(ui->CurrentScreen(), pauseScreen);
    EXPECT_TRUE(TimeManager::isPause);
    const double before = world.time.time;
    // Sixty frames are one real second, yet the clock must still equal the value read before them.
    world.StepFrames(60, kFrame);
    EXPECT_DOUBLE_EQ(world.time.time, before) << "no game time passes";
    menu->Resume();
    EXPECT_EQ(ui->CurrentScreen(), hud);
    EXPECT_FALSE(TimeManager::isPause);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
    world.StepFrames(6, kFrame);
    EXPECT_GT(world.time.time, before);
}

TEST_F(PauseMenuTest, PausedInSlowMotionTheResumeReturnsToNormalTimeWithoutACooldown)
{
    slowfire::WeaponSignals::OnManualReload.Raise();
    ASSERT_FLOAT_EQ(world.time.timeScale, 0.05f);
    menu->Pause();
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.0f);
    world.StepFrames(30, kFrame);
    menu->Resume();
    // The scale goes from 0 straight to 1, not back to the 0.05 that was running when the pause
    // began.
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
    EXPECT_FALSE(TimeManager::inSlowMo);
    EXPECT_FALSE(TimeManager::inCoolDown);
}

TEST_F(PauseMenuTest, TheCancelButtonPausesFromTheHudAndResumesFromThePauseScreen)
{
    PressCancel();
    EXPECT_EQ(ui->CurrentScreen(), pauseScreen);
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.0f);
    PressCancel();
    EXPECT_EQ(ui->CurrentScreen(), hud);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f);
}

} // namespace
