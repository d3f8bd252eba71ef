/*
 * Gathers what the player's settings need in one component: storage keys, fallback values,
 * sensitivity limits, handles to the settings widgets, and the variables and event shared with the
 * game. The public setters take the int or float that a dropdown or slider yields, while the
 * private methods divide the work into loading, applying and storing. Widgets and limits come in
 * through Reflect; keys and fallback values are fixed here.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class Dropdown;
class SettingsStore;
class Slider;
}

namespace slowfire {

class GameEvent;
class IntVariable;
class SaveTemplate;

// The player's settings: read from the settings store on the first frame and applied
// (graphics quality and frame rate, volumes, look and lock-on sensitivity, control layout,
// fire and aim control, screen orientation), then written back by the setters the settings
// widgets call. What the store holds is not trusted: numbers are brought within their
// ranges and unknown choices give way to the defaults.
class SettingsManager : public engine::Component {
public:
    // These defaults are compile-time constants and do not pass through Reflect, so scene data
    // cannot change them.
    static constexpr int kDefaultQuality = 1;
    static constexpr float kDefaultVolume = 0.3f;
    static constexpr float kDefaultMusicVolume = 0.22f;
    // Each look default lies inside its own initial range: 0.5 within 0.01 to 1, and 1.9 within
    // 0.01 to 40. The ranges are reflected, so data that narrows one can leave its default
    // outside.
    static constexpr float kDefaultTouchpadSens = 0.5f;
    static constexpr float kDefaultJoystickSens = 1.9f;
    // TouchInputManager.cpp has its own pair of constants with these same values, 0 and 1; change
    // both pairs together.
    static constexpr int kJoystickAim = 0;
    static constexpr int kTouchpadAim = 1;

    // A key ties a setting to the value already stored under it. Renaming one makes earlier saved
    // values unreachable, so the setting falls back to its default.
    std::string qualityKey = "QualityLevel";
    std::string volumeKey = "VolumeLevel";
    std::string musicVolumeKey = "MusicVolumeLevel";
    // Touchpad and joystick keep separate values because their scales differ: 0.5 is half of the
    // touchpad's range but close to the bottom of the joystick's.
    std::string touchpadSensitivityKey = "TouchpadAimSensitivity";
    std::string joystickSensitivityKey = "JoystickAimSensitivity";
    std::string autoAimSensKey = "AutoSensitivity";
    std::string controlTypeKey = "ControlType";
    std::string fireControlTypeKey = "FireControlType";
    std::string aimControlKey = "AimControl";
    // The spelling is part of the stored key and has to stay exactly as it is.
    std::string screenOrientationKey = "ScreeOrientation";

    engine::Handle<engine::Dropdown> qualityDropdown;
    engine::Handle<engine::Dropdown> controlDropdown;
    engine::Handle<engine::Dropdown> fireControlDropdown;
    engine::Handle<engine::Dropdown> aimControlDropdown;
    engine::Handle<engine::Dropdown> orientationDropdown;
    engine::Handle<engine::Slider> volumeSlider;
    engine::Handle<engine::Slider> musicSlider;
    engine::Handle<engine::Slider> sensitivitySlider;
    engine::Handle<engine::Slider> autoSensitivitySlider;
    // These pointers are null until Reflect fills them in.
    IntVariable* ControlType = nullptr;
    IntVariable* fireControlType = nullptr;
    IntVariable* aimControl = nullptr;
    GameEvent* OnSettingsApllied = nullptr;
    SaveTemplate* playerSave = nullptr;
    int aimControlSaved = kTouchpadAim; // the aim control in force
    float maxTouchpadSens = 1.0f;
    // The lower limits stay above 0 because TouchInputManager multiplies the look axes by the
    // sensitivity, and a factor of 0 would freeze the camera.
    float minTouchpadSens = 0.01f;
    float maxJoystickSens = 40.0f;
    float minJoystickSens = 0.01f;
    float maxAutoAimSens = 10.0f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        // The strings are the names the visitor sees, so renaming a member must not change its
        // string while data still uses it.
        v.Field("qualityDropdown", qualityDropdown);
        v.Field("controlDropdown", controlDropdown);
        v.Field("fireControlDropdown", fireControlDropdown);
        v.Field("aimControlDropdown", aimControlDropdown);
        v.Field("orientationDropdown", orientationDropdown);
        v.Field("volumeSlider", volumeSlider);
        v.Field("musicSlider", musicSlider);
        v.Field("sensitivitySlider", sensitivitySlider);
        v.Field("autoSensitivitySlider", autoSensitivitySlider);
        v.Field("ControlType", ControlType);
        v.Field("fireControlType", fireControlType);
        v.Field("aimControl", aimControl);
        v.Field("OnSettingsApllied", OnSettingsApllied);
        v.Field("playerSave", playerSave);
        v.Field("maxTouchpadSens", maxTouchpadSens);
        v.Field("minTouchpadSens", minTouchpadSens);
        v.Field("maxJoystickSens", maxJoystickSens);
        v.Field("minJoystickSens", minJoystickSens);
        v.Field("maxAutoAimSens", maxAutoAimSens);
    }

    void Start() override;

    void SetQualityLevel(int qualityIndex);
    void SetVolumeLevel(float volume);
    void SetMusicVolumeLevel(float volume);
    void SetSensitivity(float sens);
    void SetAutoSensitivity(float sens);
    void SetControlType(int index);
    void SetFireControlType(int index);
    void SetAimControlType(int index);
    void SetScreenOrientaion(int index);
    void SaveSettings();
    // After an advert: the player's stored general volume comes back.
    void SetVolumeLevelBack();

    bool loaded() const { return loaded_; }

private:
    void LoadQuality();
    void LoadAimControl();
    void LoadVolumes();
    void LoadControls();
    void ApplyQuality(int level);
    void ApplySensitivityFormat();
    void ApplyLookSensitivity(float sens);
    void ApplyGeneralVolume(float volume);
    void ApplyMusicVolume(float volume);
    // Control type, fire control and aim control each have both a variable and a dropdown; quality
    // and orientation have a dropdown alone.
    void ApplyChoice(IntVariable* variable, engine::Dropdown* dropdown, int index);
    void RaiseApplied();
    int ReadChoice(const std::string& key, int defaultValue, int count) const;
    float ReadFloat(const std::string& key, float defaultValue) const;
    void StoreInt(const std::string& key, int value);
    void StoreFloat(const std::string& key, float value);
    engine::SettingsStore* Store() const;

    bool loaded_ = false;
};

} // namespace slowfire
