/*
 * Checks how stored settings reach the game: Launch builds a fresh world over a settings store in
 * a temporary folder, and the manager applies what it finds there to quality, sound, screen, touch
 * input and the shared variables. Values out of range are replaced or limited on the way. Other
 * tests change settings through the manager's setters and look at the same places. The folder and
 * the variables belong to the fixture and outlast a launch, so a second Launch acts as a restart.
 */
#include "audio/AudioManager.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "player/SettingsManager.h"
#include "player/TouchInputManager.h"
#include "support/TempFolder.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

using slowfire::SettingsManager;
using slowfire::TouchInputManager;

constexpr float kFrame = 1.0f / 60.0f;

float Decibels(float volume) { return 20.0f * std::log10(volume); }

// The settings manager in a game world of its own with the settings store on a real folder;
// Launch starts the application again on the same folder.
class SettingsManagerTest : public testing::Test {
public:
    // 'stored' writes settings before the manager exists, as if an earlier run had left them;
    // without it the store keeps what the folder holds. Without touch input the world has no
    // TouchInputManager. The members are public because the case table and ExpectLook reach them
    // from outside the class.
    void Launch(const std::function<void(engine::SettingsStore&)>& stored = {}, bool withTouchInput = true)
    {
        // The old world goes first, because its settings system was given a reference to the
        // folder that the next line replaces.
        world.reset();
        folder = std::make_unique<engine::DataFolder>(temp.path());
        world = std::make_unique<engine::World>();
        engine::World& w = *world;
        engine::SettingsStore& store = w.AddSystem<engine::Settings>(*folder).store();
        if (stored)
            stored(store);
        engine::AudioSystem::Ensure(w);
        engine::Screen::Ensure(w).SetResolution(1920, 1080);
        // A rate that differs from the 30 and 60 set by the quality levels, so a test can tell a
        // rate that was set from one left alone.
        w.time.targetFrameRate = 45;
        w.BeginBuild();
        w.CreateGameObject("Audio")->AddComponent<slowfire::AudioManager>();
        engine::GameObject* ui = w.CreateGameObject("UI");
        ui->AddComponent<engine::Canvas>();
        ui->AddComponent<slowfire::UIManager>();
        if (withTouchInput)
            w.CreateGameObject("Rig")->AddComponent<TouchInputManager>();
        settings = w.CreateGameObject("Settings")->AddComponent<SettingsManager>();
        sensitivity = w.CreateGameObject("Sensitivity")->AddComponent<engine::Slider>();
        settings->sensitivitySlider = sensitivity;
        settings->ControlType = &controlType;
        settings->fireControlType = &fireControlType;
        settings->aimControl = &aimControl;
        settings->OnSettingsApllied = &applied;
        w.EndBuild();
        w.Step(kFrame);
    }

    float MixerLevel(const char* parameter) const
    {
        float level = 0.0f;
        engine::AudioSystem::Ensure(*world).mixer().GetFloat(parameter, level);
        return level;
    }
    // Goes through the TouchInputManager instance, so it fits only launches with touch input.
    float LookSens() const { return TouchInputManager::Instance()->lookSens; }

    testsupport::TempFolder temp;
    std::unique_ptr<engine::DataFolder> folder;
    slowfire::IntVariable controlType;
    slowfire::IntVariable fireControlType;
    slowfire::IntVariable aimControl;
    slowfire::GameEvent applied;
    // Declared after the folder, the variables and the event, so it is destroyed before the things
    // its objects point at.
    std::unique_ptr<engine::World> world;
    SettingsManager* settings = nullptr;
    engine::Slider* sensitivity = nullptr;
};

TEST_F(SettingsManagerTest, AFirstLaunchAppliesTheDefaults)
{
    Launch();
    EXPECT_EQ(engine::QualitySettings::Ensure(*world).level(), 1);
    EXPECT_EQ(world->time.targetFrameRate, 60) << "the frame-rate table of quality 1";
    // Control choices are written to InitialValue, so that is the field these tests read.
    EXPECT_EQ(aimControl.InitialValue, 1);
    EXPECT_FLOAT_EQ(LookSens(), 0.5f);
    // Aim control 1, the touchpad, has a range up to 1; the joystick's goes up to 40.
    EXPECT_FLOAT_EQ(sensitivity->maxValue, 1.0f);
    EXPECT_FLOAT_EQ(TouchInputManager::AutoAimSens, 0.0f);
    EXPECT_NEAR(MixerLevel("generalVolume"), Decibels(0.3f), 1e-3f);
    // 0.22 is about -13.2 dB.
    EXPECT_NEAR(MixerLevel("musicVolume"), Decibels(0.22f), 1e-3f);
    EXPECT_EQ(controlType.InitialValue, 0);
    EXPECT_EQ(fireControlType.InitialValue, 0);
    EXPECT_EQ(engine::Screen::Ensure(*world).requestedOrientation(), engine::ScreenOrientation::AutoRotation);
}

// 'store' runs inside Launch before the manager is made, and 'check' runs after the first frame.
struct StoredCase {
    const char* name;
    std::function<void(engine::SettingsStore&)> store;
    std::function<void(SettingsManagerTest&)> check;
};

class StoredSettingTest : public SettingsManagerTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettingTest, StoredValuesAreBroughtWithinTheirRanges)
{
    Launch(GetParam().store);
    GetParam().check(*this);
}

// Declared ahead of its body because the cases in the table below call it.
void ExpectLook(SettingsManagerTest& t, float sens);

// Out-of-range values are not all treated alike. A touchpad sensitivity of 3 falls back to the
// default 0.5, while -2 becomes the minimum 0.01 and a joystick's 400 becomes its maximum 40.
// Unknown choices, such as aim control 7 or quality 9, give the default. Quality 0 sets 30 frames
// a second, 1 and 2 set 60, and 3 leaves the 45 from Launch. A volume of 7 is limited to 1, which
// is 0 dB.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredSettingTest,
    testing::Values(
        StoredCase{"TouchpadAboveItsMaximumIsTheDefault", [](auto& s) { s.SetFloat("TouchpadAimSensitivity", 3.0f); },
                   [](auto& t) { ExpectLook(t, 0.5f); }},
        StoredCase{"TouchpadBelowItsMinimumIsTheMinimum", [](auto& s) { s.SetFloat("TouchpadAimSensitivity", -2.0f); },
                   [](auto& t) { ExpectLook(t, 0.01f); }},
        StoredCase{"JoystickInRange",
                   [](auto& s) {
                       // Aim control 0 selects the joystick; under the default touchpad its stored
                       // sensitivity would not be the one in use.
                       s.SetInt("AimControl", 0);
                       s.SetFloat("JoystickAimSensitivity", 30.0f);
                   },
                   [](auto& t) { ExpectLook(t, 30.0f); }},
        StoredCase{"JoystickAboveItsMaximum",
                   [](auto& s) {
                       s.SetInt("AimControl", 0);
                       s.SetFloat("JoystickAimSensitivity", 400.0f);
                   },
                   [](auto& t) { ExpectLook(t, 40.0f); }},
        StoredCase{"NotANumber",
                   [](auto& s) { s.SetFloat("TouchpadAimSensitivity", std::numeric_limits<float>::quiet_NaN()); },
                   [](auto& t) { ExpectLook(t, 0.5f); }},
        StoredCase{"UnknownAimControl", [](auto& s) { s.SetInt("AimControl", 7); },
                   [](auto& t) { EXPECT_EQ(t.aimControl.InitialValue, 1); }},
        StoredCase{"UnknownQuality", [](auto& s) { s.SetInt("QualityLevel", 9); },
                   [](auto& t) { EXPECT_EQ(engine::QualitySettings::Ensure(*t.world).level(), 1); }},
        StoredCase{"LowQualityRunsAtThirty", [](auto& s) { s.SetInt("QualityLevel", 0); },
                   [](auto& t) { EXPECT_EQ(t.world->time.targetFrameRate, 30); }},
        StoredCase{"HighQualityRunsAtSixty", [](auto& s) { s.SetInt("QualityLevel", 2); },
                   [](auto& t) { EXPECT_EQ(t.world->time.targetFrameRate, 60); }},
        StoredCase{"TopQualityLeavesTheRate", [](auto& s) { s.SetInt("QualityLevel", 3); },
                   [](auto& t) { EXPECT_EQ(t.world->time.targetFrameRate, 45); }},
        StoredCase{"LoudVolume", [](auto& s) { s.SetFloat("VolumeLevel", 7.0f); },
                   [](auto& t) { EXPECT_NEAR(t.MixerLevel("generalVolume"), 0.0f, 1e-4f); }},
        StoredCase{"NegativeLockOnTurn", [](auto& s) { s.SetFloat("AutoSensitivity", -3.0f); },
                   [](auto&) { EXPECT_FLOAT_EQ(TouchInputManager::AutoAimSens, 0.0f); }},
        StoredCase{"AutomaticFireKeepsTheLayout",
                   [](auto& s) {
                       // Both are stored together to show that fire control 1 does not reset the
                       // control type.
                       s.SetInt("FireControlType", 1);
                       s.SetInt("ControlType", 1);
                   },
                   [](auto& t) {
                       EXPECT_EQ(t.fireControlType.InitialValue, 1);
                       EXPECT_EQ(t.controlType.InitialValue, 1);
                   }},
        StoredCase{"UnknownOrientation", [](auto& s) { s.SetInt("ScreeOrientation", 5); },
                   [](auto& t) {
                       // 5 is no known orientation, so auto-rotation is requested.
                       EXPECT_EQ(engine::Screen::Ensure(*t.world).requestedOrientation(),
                                 engine::ScreenOrientation::AutoRotation);
                   }},
        StoredCase{"LandscapeRight", [](auto& s) { s.SetInt("ScreeOrientation", 2); },
                   [](auto& t) {
                       // A fixed choice is checked on the screen's actual orientation, not just on
                       // the request. The key is spelled ScreeOrientation in the store, and a test
                       // has to write it that way to reach the manager.
                       EXPECT_EQ(engine::Screen::Ensure(*t.world).orientation(),
                                 engine::ScreenOrientation::LandscapeRight);
                   }}),
    [](const testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

void ExpectLook(SettingsManagerTest& t, float sens)
{
    EXPECT_FLOAT_EQ(t.LookSens(), sens);
    // The slider has to show the sensitivity in use, including after a stored value was limited.
    EXPECT_FLOAT_EQ(t.sensitivity->value(), sens);
}

TEST_F(SettingsManagerTest, SwitchingToJoystickAimLoadsItsSensitivityAndRange)
{
    // Aim control is not stored, so the touchpad is active at first and the 12 is not used until
    // the switch.
    Launch([](engine::SettingsStore& s) { s.SetFloat("JoystickAimSensitivity", 12.0f); });
    settings->SetAimControlType(0);
    EXPECT_FLOAT_EQ(LookSens(), 12.0f);
    EXPECT_FLOAT_EQ(sensitivity->minValue, 0.01f);
    EXPECT_FLOAT_EQ(sensitivity->maxValue, 40.0f);
    EXPECT_EQ(aimControl.InitialValue, 0);
}

TEST_F(SettingsManagerTest, TheVolumeAfterAnAdvertHasTheSameDefaultAsAtLoad)
{
    Launch();
    // Nothing was saved, so restoring the volume also has to fall back to 0.3.
    settings->SetVolumeLevelBack();
    EXPECT_NEAR(MixerLevel("generalVolume"), Decibels(0.3f), 1e-3f);
}

TEST_F(SettingsManagerTest, WithoutTheGameSceneTheLookIsLeftAndTheRestApplies)
{
    // Started before Launch, because the first message is logged while the world starts.
    engine::LogCapture capture;
    Launch([](engine::SettingsStore& s) { s.SetInt("FireControlType", 1); }, false);
    EXPECT_EQ(capture.Count("SettingsManager: no TouchInputManager to take the look sensitivity"), 1);
    EXPECT_EQ(fireControlType.InitialValue, 1);
    // The setter logs the message again and carries on; the count below covers both messages.
    settings->SetSensitivity(0.7f);
    EXPECT_EQ(capture.Count("SettingsManager: no TouchInputManager"), 2);
}

TEST_F(SettingsManagerTest, AChangedSettingSurvivesARestartThroughTheStore)
{
    Launch();
    settings->SetFireControlType(1);
    settings->SetVolumeLevel(0.8f);
    settings->SetSensitivity(0.9f);
    settings->SaveSettings();
    // No values are passed in this time, so those read at this launch come from the folder that
    // SaveSettings wrote to.
    Launch();
    EXPECT_EQ(fireControlType.InitialValue, 1);
    EXPECT_NEAR(MixerLevel("generalVolume"), Decibels(0.8f), 1e-3f);
    EXPECT_FLOAT_EQ(LookSens(), 0.9f);
}

TEST_F(SettingsManagerTest, EveryChangeOfControlsRaisesTheSettingsApplied)
{
    int raised = 0;
    Launch();
    // The listener is added after Launch, so anything raised during start-up is not counted.
    world->BeginBuild();
    auto* listener = world->CreateGameObject("Watch")->AddComponent<slowfire::GameEventListener>();
    listener->Event = &applied;
    listener->Response.AddListener(&raised, [count = &raised] { ++*count; });
    world->EndBuild();
    settings->SetControlType(1);
    settings->SetFireControlType(1);
    settings->SetAimControlType(0);
    settings->SetScreenOrientaion(1);
    // One for each of the four setters above.
    EXPECT_EQ(raised, 4);
}

} // namespace
