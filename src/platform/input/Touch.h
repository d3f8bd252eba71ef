#pragma once
#include "platform/math/Vector2.h"

namespace engine {

// Numbered as game code stores and compares them: 0 began ... 4 cancelled.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen during one frame. Positions are screen pixels, origin at the
// bottom left, y up.
struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1; // quick taps near each other count up: 2 for a double tap
};

} // namespace engine
