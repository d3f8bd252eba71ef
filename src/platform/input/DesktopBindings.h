#pragma once
#include "platform/input/Key.h"
#include "platform/math/Vector2.h"

namespace engine {

class Input;

// Keyboard and mouse on a desktop, as the game's virtual controls: W/S and A/D (or the
// arrows) hold "Vertical" and "Horizontal" at -1, 0 or 1; mouse motion feeds "Mouse X" and
// "Mouse Y"; the left button is both a finger (for on-screen widgets) and "Fire"; R holds
// "Reload"; Q or a wheel step holds or taps "Change Weapon"; F also holds "Fire"; Esc holds
// "Cancel" (the pause menu).
class DesktopBindings {
public:
    static constexpr int kMouseFingerId = 0; // the finger the left mouse button plays

    float mouseAxisPerPixel = 0.1f; // "Mouse X"/"Mouse Y" units per pixel of motion
    bool mouseLook = true;          // mouse motion feeds the look axes
    bool leftButtonFires = true;

    explicit DesktopBindings(Input& input) : input_(input) {}

    void KeyDown(Key key);
    void KeyUp(Key key);
    // Screen pixels, origin at the bottom left; 'delta' in the same axes.
    void MouseMotion(Vector2 position, Vector2 delta);
    void MouseButton(int button, bool down, Vector2 position);
    void MouseWheel(Vector2 steps);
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
};

} // namespace engine
