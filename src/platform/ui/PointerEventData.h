#pragma once
#include "platform/math/Vector2.h"

namespace engine {

// One pointer event: which finger, where on the screen (pixels, origin bottom left).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;         // screen movement since the last drag event of this pointer
    Vector2 pressPosition; // where the pointer went down
    int clickCount = 1;    // the touch's tap count
    bool dragging = false;
};

} // namespace engine
