/*
 * Loads the player's options at start, applies them to quality, audio, touch input and screen
 * orientation, and shows them in the menu widgets. Loading goes through ReadChoice and ReadFloat,
 * which swap unusable values for defaults; the setters bound a new value, apply it and put it in
 * the store. aimControlSaved picks which of two sensitivity ranges and keys is in use, so it must
 * be set before sensitivity is touched. Control choices reach other code through IntVariables and
 * the OnSettingsApllied event, raised once the new values are in place.
 */
#include "player/SettingsManager.h"

#include "audio/AudioManager.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "player/TouchInputManager.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace slowfire {

namespace {

// Counts, not highest indices: with 2, the valid choices are 0 and 1.
constexpr int kControlTypes = 2;
constexpr int kFireControlTypes = 2;
constexpr int kAimControls = 2;
constexpr int kOrientations = 3;
// Frames a second by quality level; higher levels leave the rate alone.
constexpr std::array<int, 3> kFrameRates{30, 60, 60};

// Set without notifying, so that showing a loaded value does not come back through a setter as if
// the player had chosen it.
void ShowChoice(engine::Dropdown* dropdown, int index)
{
    if (dropdown)
        dropdown->SetValueWithoutNotify(index);
}

void ShowValue(engine::Slider* slider, float value)
{
    if (slider)
        slider->SetValueWithoutNotify(value);
}

} // namespace

// Null when the world has no store; the readers then give defaults and the writers do nothing.
engine::SettingsStore* SettingsManager::Store() const { return engine::Settings::Find(world()); }

// In this order: the sensitivity format needs the aim control first.
void SettingsManager::Start()
{
    if (!Store())
        engine::Debug::LogWarning("SettingsManager: no settings store; the defaults apply and nothing is kept");
    LoadQuality();
    LoadAimControl();
    LoadVolumes();
    LoadControls();
    const int orientation = ReadChoice(screenOrientationKey, 0, kOrientations);
    ShowChoice(orientationDropdown.Get(), orientation);
    if (UIManager* ui = UIManager::Instance())
        ui->ChangeOrientation(orientation);
    loaded_ = true;
    // Raised once after all groups are loaded, so listeners never see half of the options.
    RaiseApplied();
}

void SettingsManager::LoadQuality()
{
    // The limit follows the engine's list of level names, so a stored level beyond it falls back
    // to the default.
    const int level = ReadChoice(qualityKey, kDefaultQuality,
                                 static_cast<int>(engine::QualitySettings::kLevelNames.size()));
    ShowChoice(qualityDropdown.Get(), level);
    ApplyQuality(level);
}

void SettingsManager::LoadAimControl()
{
    aimControlSaved = ReadChoice(aimControlKey, kTouchpadAim, kAimControls);
    if (aimControl)
        aimControl->InitialValue = aimControlSaved;
    ShowChoice(aimControlDropdown.Get(), aimControlSaved);
    ApplySensitivityFormat();
    const float autoSens = engine::Mathf::Clamp(ReadFloat(autoAimSensKey, 0.0f), 0.0f, maxAutoAimSens);
    // Called on the class, so it needs no TouchInputManager instance, unlike the look sensitivity.
    TouchInputManager::SetAutoAimSens(autoSens);
    ShowValue(autoSensitivitySlider.Get(), autoSens);
}

void SettingsManager::LoadVolumes()
{
    const float volume = engine::Mathf::Clamp01(ReadFloat(volumeKey, kDefaultVolume));
    ApplyGeneralVolume(volume);
    ShowValue(volumeSlider.Get(), volume);
    const float music = engine::Mathf::Clamp01(ReadFloat(musicVolumeKey, kDefaultMusicVolume));
    ApplyMusicVolume(music);
    ShowValue(musicSlider.Get(), music);
}

void SettingsManager::LoadControls()
{
    ApplyChoice(ControlType, controlDropdown.Get(), ReadChoice(controlTypeKey, 0, kControlTypes));
    ApplyChoice(fireControlType, fireControlDropdown.Get(), ReadChoice(fireControlTypeKey, 0, kFireControlTypes));
}

// Writes InitialValue and leaves RuntimeValue alone. The setters pass a null dropdown, since the
// widget already shows what the player picked.
void SettingsManager::ApplyChoice(IntVariable* variable, engine::Dropdown* dropdown, int index)
{
    if (variable)
        variable->InitialValue = index;
    ShowChoice(dropdown, index);
}

// The frame-rate table belongs to the level, whether it was chosen now or loaded.
void SettingsManager::ApplyQuality(int level)
{
    // A level the engine refuses leaves the frame rate untouched too.
    if (!engine::QualitySettings::Ensure(world()).SetQualityLevel(level))
        return;
    // Level 0 gives 30 frames a second, 1 and 2 give 60, and level 3 stops here.
    if (level >= static_cast<int>(kFrameRates.size()))
        return;
    // With vertical sync on, the display's refresh would set the pace instead of the target rate.
    world().time.vSyncCount = 0;
    world().time.targetFrameRate = kFrameRates[static_cast<size_t>(level)];
}

// Each aim control has its own range and stored value, so switching back and forth brings back the
// sensitivity last set for each. Any other aim value leaves the slider and the input as they are.
void SettingsManager::ApplySensitivityFormat()
{
    float sens = 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    if (aimControlSaved == kJoystickAim) {
        low = minJoystickSens;
        high = maxJoystickSens;
        sens = engine::Mathf::Clamp(ReadFloat(joystickSensitivityKey, kDefaultJoystickSens), low, high);
    } else if (aimControlSaved == kTouchpadAim) {
        low = minTouchpadSens;
        high = maxTouchpadSens;
        sens = ReadFloat(touchpadSensitivityKey, kDefaultTouchpadSens);
        // Too high a value is not cut to the maximum but replaced: with a range of 1 to 10, a
        // stored 12 becomes the default, while 0.5 becomes 1.
        sens = sens > high ? kDefaultTouchpadSens : std::max(sens, low);
    } else {
        return;
    }
    // The limits go in before the value, so that it is not held to the range of the other aim
    // control.
    if (engine::Slider* slider = sensitivitySlider.Get()) {
        slider->minValue = low;
        slider->maxValue = high;
        slider->SetValueWithoutNotify(sens);
    }
    ApplyLookSensitivity(sens);
}

void SettingsManager::ApplyLookSensitivity(float sens)
{
    TouchInputManager* input = TouchInputManager::Instance();
    if (!input) {
        engine::Debug::LogWarning("SettingsManager: no TouchInputManager to take the look sensitivity");
        return;
    }
    input->lookSens = sens;
}

void SettingsManager::ApplyGeneralVolume(float volume)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetGeneralVolume(volume);
}

void SettingsManager::ApplyMusicVolume(float volume)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetMusicVolume(volume);
}

void SettingsManager::SetQualityLevel(int qualityIndex)
{
    if (!engine::QualitySettings::IsLevel(qualityIndex)) {
        engine::Debug::LogWarning("SettingsManager: no quality level " + std::to_string(qualityIndex));
        return;
    }
    ApplyQuality(qualityIndex);
    // Reached only for an existing level, so an invalid index is never stored.
    StoreInt(qualityKey, qualityIndex);
}

void SettingsManager::SetVolumeLevel(float volume)
{
    volume = engine::Mathf::Clamp01(volume);
    ApplyGeneralVolume(volume);
    StoreFloat(volumeKey, volume);
}

void SettingsManager::SetMusicVolumeLevel(float volume)
{
    volume = engine::Mathf::Clamp01(volume);
    ApplyMusicVolume(volume);
    StoreFloat(musicVolumeKey, volume);
}

// Clamps at both ends for either control, unlike the loading of a touchpad value. The value is
// stored before it is applied, so it is kept even when there is no input manager to take it.
void SettingsManager::SetSensitivity(float sens)
{
    if (aimControlSaved == kJoystickAim) {
        sens = engine::Mathf::Clamp(sens, minJoystickSens, maxJoystickSens);
        StoreFloat(joystickSensitivityKey, sens);
    } else {
        sens = engine::Mathf::Clamp(sens, minTouchpadSens, maxTouchpadSens);
        StoreFloat(touchpadSensitivityKey, sens);
    }
    ApplyLookSensitivity(sens);
}

void SettingsManager::SetAutoSensitivity(float sens)
{
    sens = engine::Mathf::Clamp(sens, 0.0f, maxAutoAimSens);
    TouchInputManager::SetAutoAimSens(sens);
    StoreFloat(autoAimSensKey, sens);
}

void SettingsManager::SetControlType(int index)
{
    if (index < 0 || index >= kControlTypes)
        return;
    StoreInt(controlTypeKey, index);
    ApplyChoice(ControlType, nullptr, index);
    RaiseApplied();
}

void SettingsManager::SetFireControlType(int index)
{
    if (index < 0 || index >= kFireControlTypes)
        return;
    StoreInt(fireControlTypeKey, index);
    ApplyChoice(fireControlType, nullptr, index);
    RaiseApplied();
}

void SettingsManager::SetAimControlType(int index)
{
    if (index < 0 || index >= kAimControls)
        return;
    // Must come before ApplySensitivityFormat, which reads this field to choose the range and key.
    aimControlSaved = index;
    StoreInt(aimControlKey, index);
    if (aimControl)
        aimControl->InitialValue = index;
    ApplySensitivityFormat();
    RaiseApplied();
}

void SettingsManager::SetScreenOrientaion(int index)
{
    if (index < 0 || index >= kOrientations)
        return;
    StoreInt(screenOrientationKey, index);
    if (UIManager* ui = UIManager::Instance())
        ui->ChangeOrientation(index);
    RaiseApplied();
}

// The setters only hand values to the store; this is where it is told to save them. The event goes
// out even without a store.
void SettingsManager::SaveSettings()
{
    if (engine::SettingsStore* store = Store())
        store->Save();
    RaiseApplied();
}

// Returns the general volume to the stored level after something else has changed it; neither the
// store nor the slider is touched.
void SettingsManager::SetVolumeLevelBack()
{
    ApplyGeneralVolume(engine::Mathf::Clamp01(ReadFloat(volumeKey, kDefaultVolume)));
}

void SettingsManager::RaiseApplied()
{
    if (OnSettingsApllied)
        OnSettingsApllied->Raise();
}

// With a count of 3, a stored 3 or -1 gives the default. The default itself is not checked, so
// callers must pass a valid one.
int SettingsManager::ReadChoice(const std::string& key, int defaultValue, int count) const
{
    const engine::SettingsStore* store = Store();
    const int value = store ? store->GetInt(key, defaultValue) : defaultValue;
    return value >= 0 && value < count ? value : defaultValue;
}

float SettingsManager::ReadFloat(const std::string& key, float defaultValue) const
{
    const engine::SettingsStore* store = Store();
    const float value = store ? store->GetFloat(key, defaultValue) : defaultValue;
    // NaN compares false with every number and could slip through a later clamp, so it is stopped
    // here, as is infinity.
    return std::isfinite(value) ? value : defaultValue;
}

// Without a store the change still applies for now but is not kept.
void SettingsManager::StoreInt(const std::string& key, int value)
{
    if (engine::SettingsStore* store = Store())
        store->SetInt(key, value);
}

void SettingsManager::StoreFloat(const std::string& key, float value)
{
    if (engine::SettingsStore* store = Store())
        store->SetFloat(key, value);
}

} // namespace slowfire
