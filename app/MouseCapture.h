#pragma once
#include "platform/math/Vector2.h"

namespace engine {
class SdlInputSource;
class World;
}

namespace slowfire {

// The desktop mouse follows play: captured (turning the view) when the HUD opens, free
// (a cursor for the buttons) when any other screen takes its place; while the HUD shows, a
// click in the view, on no widget or on the look field, captures it again after Esc.
class MouseCapture {
public:
    MouseCapture(engine::World& world, engine::SdlInputSource& input);

    // Once a frame, after the world's step.
    void Update();

private:
    bool Playing() const;
    bool CapturesClick(engine::Vector2 point);

    engine::World& world_;
    engine::SdlInputSource& input_;
    bool wasPlaying_ = false;
};

} // namespace slowfire
