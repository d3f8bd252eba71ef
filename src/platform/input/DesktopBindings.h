#pragma once
#include "platform/input/Key.h"
#include "platform/math/Vector2.h"

namespace engine {

class Input;

// Keyboard and mouse on a desktop, as the game's virtual controls: W/S and A/D (or the
// arrows) hold "Vertical" and "Horizontal" at -1, 0 or 1; R holds "Reload"; Q or a wheel
// step holds or taps "Change Weapon"; F holds "Fire"; Esc holds "Cancel" (the pause menu).
// The mouse works one of two ways. Captured (playing), its motion feeds "Mouse X" and
// "Mouse Y" and the left button holds "Fire". Free (a cursor to point with), it is a finger
// on the on-screen widgets and turns nothing.
class DesktopBindings {
public:
    static constexpr int kMouseFingerId = 0; // the finger the left mouse button plays

    float mouseAxisPerPixel = 0.1f; // "Mouse X"/"Mouse Y" units per pixel of motion
    bool mouseLook = true;          // captured mouse motion feeds the look axes
    bool leftButtonFires = true;    // the captured left button holds "Fire"

    explicit DesktopBindings(Input& input) : input_(input) {}

    void KeyDown(Key key);
    void KeyUp(Key key);
    // Screen pixels, origin at the bottom left; 'delta' in the same axes.
    void MouseMotion(Vector2 position, Vector2 delta);
    void MouseButton(int button, bool down, Vector2 position);
    void MouseWheel(Vector2 steps);
    // A press under way finishes the way it started.
    void SetMouseCaptured(bool captured) { captured_ = captured; }
    bool mouseCaptured() const { return captured_; }
    // Forgets held keys and buttons without feeding anything (after Input::ReleaseAll).
    void Forget();

private:
    void SetKey(Key key, bool down);
    void UpdateMoveAxes();

    Input& input_;
    bool left_ = false;
    bool right_ = false;
    bool forward_ = false;
    bool back_ = false;
    bool leftButtonHeld_ = false;
    bool fingerHeld_ = false; // the held left button is the finger
    bool fireHeld_ = false;   // the held left button holds "Fire"
    bool captured_ = false;
};

} // namespace engine
