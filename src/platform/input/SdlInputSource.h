#pragma once
#include "platform/input/DesktopBindings.h"

#include <array>
#include <cstdint>

namespace engine {

class World;

// Feeds the window's events into the world's input: the mouse as one finger and through
// the desktop bindings, real multi-touch fingers, and the keyboard. The app passes each
// SDL_Event it polls (as a pointer to it; SDL stays out of this header) and the window
// size in the same units as mouse coordinates.
class SdlInputSource {
public:
    explicit SdlInputSource(World& world);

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
