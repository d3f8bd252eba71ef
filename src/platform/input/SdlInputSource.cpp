/*
 * Translates SDL events into the engine's input, flipping y from SDL's top-left origin to the
 * bottom left. Keyboard and real mouse events go through the desktop bindings, while touches, and
 * the mouse events SDL makes from them, go straight to Input. Touch fingers get small ids from a
 * slot table that lasts from finger down to finger up. Window events keep the size used for
 * conversion current and clear all holds when focus is lost.
 */
#include "platform/input/SdlInputSource.h"

#include "platform/input/Input.h"

#include <SDL.h>

namespace engine {

namespace {

Key KeyOf(SDL_Keycode code)
{
    switch (code) {
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_r: return Key::R;
    case SDLK_q: return Key::Q;
    case SDLK_f: return Key::F;
    case SDLK_ESCAPE: return Key::Escape;
    default: return Key::Other;
    }
}

// Gives Input's button numbers, or -1 for extra buttons, which HandleEvent swallows.
int MouseButtonOf(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Touch fingers start at 1: 0 is the mouse (DesktopBindings::kMouseFingerId).
constexpr int kFirstTouchFingerId = 1;

} // namespace

SdlInputSource::SdlInputSource(World& world) : input_(Input::Ensure(world)), bindings_(input_) {}

void SdlInputSource::SetWindowSize(int width, int height)
{
    // A size of zero or less, as a collapsed window might give, becomes 1 so that conversions keep
    // a positive extent.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void SdlInputSource::SetMouseCaptured(bool captured)
{
    // Without a window (or where the platform refuses) the mouse keeps its cursor; the
    // bindings still follow, so the game reads the mouse the same way.
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    bindings_.SetMouseCaptured(captured);
}

// Returns true for input events it consumes, even when they feed nothing, and false for window
// events and unknown types, so the caller can still act on those. In a window 720 high, SDL's y of
// 100 becomes 620.
bool SdlInputSource::HandleEvent(const void* sdlEvent)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    // SDL also reports touches as mouse events (which == SDL_TOUCH_MOUSEID: they drive the
    // primary pointer only) and may report the mouse as touches (ignored: the mouse is a finger already).
    const auto flip = [this](float x, float y) { return Vector2{x, static_cast<float>(height_) - y}; };
    switch (e.type) {
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            SetWindowSize(e.window.data1, e.window.data2);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Keys and fingers lifted while away would otherwise stay held.
            input_.ReleaseAll();
            // Forget follows ReleaseAll because it only drops the bindings' flags; the releases
            // themselves come from ReleaseAll.
            bindings_.Forget();
            // With the slots freed, later motion or up events of the old fingers find no id and
            // are dropped until a new finger down.
            fingerUsed_.fill(false);
        }
        return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat would add a holder for each repeat, and the single key-up could not undo
        // them.
        if (e.key.repeat)
            return true;
        // Escape gives the cursor back and is then still fed below as "Cancel".
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)
            SetMouseCaptured(false);
        e.type == SDL_KEYDOWN ? bindings_.KeyDown(KeyOf(e.key.keysym.sym)) : bindings_.KeyUp(KeyOf(e.key.keysym.sym));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) {
            // A finger acting as the primary pointer: the pointer only, the finger is a touch.
            input_.MouseMove(flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        }
        // SDL's yrel grows downwards, so it is negated to match the flipped position: 5 pixels up
        // arrives as -5 and is passed on as 5.
        bindings_.MouseMotion(flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                              {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = MouseButtonOf(e.button.button);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const Vector2 position = flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (button < 0)
            return true;
        // Bypasses the bindings, which would add a mouse finger on top of the real touch or hold
        // "Fire".
        if (e.button.which == SDL_TOUCH_MOUSEID) {
            input_.MouseMove(position);
            down ? input_.MouseButtonDown(button) : input_.MouseButtonUp(button);
            return true;
        }
        // A click that capturesClick accepts only captures the mouse: it begins no finger and no
        // "Fire". Its later release finds nothing held and has no effect.
        if (down && button == 0 && !mouseCaptured() && capturesClick && capturesClick.Invoke(position)) {
            SetMouseCaptured(true);
            return true;
        }
        bindings_.MouseButton(button, down, position);
        return true;
    }
    case SDL_MOUSEWHEEL:
        bindings_.MouseWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return true;
        // SDL gives touch positions as fractions of the window: in 1280 by 720, (0.25, 0.25)
        // becomes (320, 540).
        const Vector2 position = flip(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_));
        // Only a finger down may claim a slot, so a stray motion or up cannot start a touch.
        const int id = FingerIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0)
            return true;
        if (e.type == SDL_FINGERDOWN)
            input_.FingerDown(id, position);
        else if (e.type == SDL_FINGERMOTION)
            input_.FingerMove(id, position);
        else {
            // FingerUp carries no position, and a lifted finger ignores moves, so the last
            // position must be fed first.
            input_.FingerMove(id, position);
            input_.FingerUp(id);
            ReleaseFinger(e.tfinger.fingerId);
        }
        return true;
    }
    default:
        return false;
    }
}

// Maps SDL's finger id to 1 plus its slot, so the third slot gives 3. A known finger keeps its id
// even on a repeated down. Returns -1 when the finger is unknown and allocate is false, or when no
// slot is free.
int SdlInputSource::FingerIdFor(int64_t sdlFinger, bool allocate)
{
    for (size_t i = 0; i < sdlFingers_.size(); ++i)
        if (fingerUsed_[i] && sdlFingers_[i] == sdlFinger)
            return kFirstTouchFingerId + static_cast<int>(i);
    if (!allocate)
        return -1;
    for (size_t i = 0; i < sdlFingers_.size(); ++i) {
        if (fingerUsed_[i])
            continue;
        fingerUsed_[i] = true;
        sdlFingers_[i] = sdlFinger;
        return kFirstTouchFingerId + static_cast<int>(i);
    }
    return -1;
}

void SdlInputSource::ReleaseFinger(int64_t sdlFinger)
{
    // The id can be reused at once, even before the next frame, because Input matches only fingers
    // still held.
    for (size_t i = 0; i < sdlFingers_.size(); ++i)
        if (fingerUsed_[i] && sdlFingers_[i] == sdlFinger)
            fingerUsed_[i] = false;
}

} // namespace engine
