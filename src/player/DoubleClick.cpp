/*
 * Counts presses of the reload button and runs one detection coroutine per window. Update counts
 * and opens the window, the coroutine watches the count, and ResetCounter closes it.
 */
#include "player/DoubleClick.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace slowfire {

void DoubleClick::OnEnable()
{
    // A window cut short by a deactivation never ran out: start clean.
    StopCoroutine(detection_);
    ResetCounter();
}

void DoubleClick::Start()
{
    ResetCounter();
}

void DoubleClick::Update()
{
    const engine::Input& input = engine::Input::Ensure(world());
    if (input.GetButtonDown(reloadInput)) {
        OnTouch.Raise();
        ++clickCounter;
        // The count is already at least 1 here, so detectionAllowed decides: later presses in an
        // open window just add to the count.
        if (clickCounter >= 1 && detectionAllowed) {
            firstClickTime = static_cast<float>(time().unscaledTime);
            detection_ = StartCoroutine(DetectDoubleTap());
        }
    }
    if (input.GetButtonUp(reloadInput))
        OnNoTouch.Raise();
}

void DoubleClick::ResetCounter()
{
    firstClickTime = 0.0f;
    clickCounter = 0;
    detectionAllowed = true;
}

engine::Coroutine DoubleClick::DetectDoubleTap()
{
    detectionAllowed = false;
    while (time().unscaledTime < firstClickTime + timeBetweenClicks) {
        // With a first press at 10.0 and a 0.5 s window, a second at 10.3 raises the double tap;
        // one at 10.6 opens a new window.
        if (clickCounter == 2) {
            OnDoubleTap.Raise();
            break;
        }
        co_await engine::WaitForEndOfFrame{};
    }
    ResetCounter();
}

} // namespace slowfire
