/*
 * Turns the touch look input into camera axes: both getters go through AsRate, then apply their
 * invert flag.
 */
#include "player/CameraMobileInput.h"

#include "platform/core/Time.h"
#include "player/TouchInputManager.h"

namespace slowfire {

float CameraMobileInput::GetHorizontalCameraInput() const
{
    const float input = AsRate(TouchInputManager::Horizontal);
    return invertHorizontalInput ? -input : input;
}

float CameraMobileInput::GetVerticalCameraInput() const
{
    const float input = AsRate(-TouchInputManager::Vertical);
    return invertVerticalInput ? -input : input;
}

float CameraMobileInput::AsRate(float lookInput) const
{
    const engine::Time& clock = time();
    if (clock.timeScale <= 0.0f || clock.deltaTime <= 0.0f)
        return 0.0f;
    // With input 10 and a 0.02 s real frame, full speed gives 10 / 0.02 * 1 * 0.01 = 5; at half
    // speed deltaTime is 0.01, and 10 / 0.01 * 0.5 * 0.01 is 5 again.
    return lookInput / clock.deltaTime * clock.timeScale * mouseInputMultiplier;
}

} // namespace slowfire
