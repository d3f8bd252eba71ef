#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace slowfire {

// Watches the reload button for two presses within a window of real time, so a double tap
// works the same in slow motion and in a shot freeze. Raises the button's touch and release
// and the double tap.
class DoubleClick : public engine::Component {
public:
    std::string reloadInput = "Reload";
    float firstClickTime = 0.0f;    // real time of the press that opened the window
    float timeBetweenClicks = 0.5f; // real seconds
    bool detectionAllowed = true;   // no detection routine is running
    int clickCounter = 0;           // presses in the current window

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("reloadInput", reloadInput);
        v.Field("timeBetweenClicks", timeBetweenClicks);
    }

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void ResetCounter();

    static inline engine::Event<> OnTouch;
    static inline engine::Event<> OnNoTouch;
    static inline engine::Event<> OnDoubleTap;

private:
    engine::Coroutine DetectDoubleTap();

    engine::CoroutineHandle detection_;
};

} // namespace slowfire
