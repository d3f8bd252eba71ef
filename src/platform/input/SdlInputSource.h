#pragma once
#include "platform/core/Delegate.h"
#include "platform/input/DesktopBindings.h"

#include <array>
#include <cstdint>

namespace engine {

class World;

// Feeds the window's events into the world's input: the mouse as one finger and through
// the desktop bindings, real multi-touch fingers, and the keyboard. The app passes each
// SDL_Event it polls (as a pointer to it; SDL stays out of this header) and the window
// size in the same units as mouse coordinates.
//
// The mouse starts free. Captured, SDL keeps the cursor hidden in the window and reports
// motion without end; Esc frees it, and a left press where capturesClick says so (a point
// in the view, screen pixels from the bottom left) captures it again, that press doing
// nothing else.
class SdlInputSource {
public:
    explicit SdlInputSource(World& world);

    Delegate<bool(Vector2 point)> capturesClick; // empty: no click captures
    void SetMouseCaptured(bool captured);
    bool mouseCaptured() const { return bindings_.mouseCaptured(); }

    void SetWindowSize(int width, int height);
    // 'sdlEvent' points to an SDL_Event. Returns true when it was an input event.
    bool HandleEvent(const void* sdlEvent);

    DesktopBindings& bindings() { return bindings_; }

private:
    // SDL finger ids are arbitrary 64-bit values; the touch list uses small ones.
    int FingerIdFor(int64_t sdlFinger, bool allocate);
    void ReleaseFinger(int64_t sdlFinger);

    Input& input_;
    DesktopBindings bindings_;
    int width_ = 1;
    int height_ = 1;
    std::array<int64_t, 10> sdlFingers_{};
    std::array<bool, 10> fingerUsed_{};
};

} // namespace engine
