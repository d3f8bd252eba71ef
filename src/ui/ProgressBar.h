#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"

namespace engine {
class Slider;
class Text;
}

namespace slowfire {

// A two-layer bar: the value bar shows the amount, the trailing bar follows it after
// shrinkTimer seconds by 0.01 a step, so a loss shows a moment as a shrinking band and a
// gain as a growing one. Steps run on scaled time, or on real time without inTimeScale. A
// disabled bar ignores updates and stops settling.
class ProgressBar : public engine::Component {
public:
    static constexpr float kStep = 0.01f;

    engine::Handle<engine::Text> counter;
    bool displayCounter = true; // write the raw value into counter
    bool inTimeScale = true;
    float shrinkTimer = 0.5f;  // seconds before the bars move
    float shrinkSpeed = 0.02f; // seconds between two steps
    engine::Handle<engine::Slider> valueSlider;
    engine::Handle<engine::Slider> afterValueBar;
    float targetValue = 0.0f; // value / maximum of the last update

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("counter", counter);
        v.Field("displayCounter", displayCounter);
        v.Field("inTimeScale", inTimeScale);
        v.Field("shrinkTimer", shrinkTimer);
        v.Field("shrinkSpeed", shrinkSpeed);
        v.Field("valueSlider", valueSlider);
        v.Field("afterValueBar", afterValueBar);
    }

    void OnDisable() override;

    // Shows pValue out of maxValue; a non-zero pAddValue marks a gain.
    void UpdateBar(float pValue, float maxValue, float pAddValue);
    // Both bars full.
    void ResetBar();
    bool IsSettling() const { return settling_; }

protected:
    // Runs when an animation has settled.
    virtual void CallBack() {}

private:
    void StartSettling();
    void StopSettling();
    void Step();
    engine::Coroutine SettleInRealTime();

    engine::CoroutineHandle settle_;
    bool settling_ = false;
};

} // namespace slowfire
