/*
 * Turns key, mouse and wheel events into calls on Input, keeping just enough state to pair each
 * release with its press. Move keys set direction flags from which both axes are written anew,
 * while the other mapped keys pass straight through as button holds. The left button's role,
 * finger or "Fire", is chosen when it goes down and remembered until it comes up.
 */
#include "platform/input/DesktopBindings.h"

#include "platform/input/Input.h"

namespace engine {

namespace {

// Opposite keys held together cancel out: 1 - 1 = 0.
float AxisOf(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

// The virtual button a key holds, or null.
const char* ButtonOf(Key key)
{
    switch (key) {
    case Key::R:
        return "Reload";
    case Key::Q:
        return "Change Weapon";
    case Key::F:
        return "Fire";
    case Key::Escape:
        return "Cancel";
    default:
        return nullptr;
    }
}

} // namespace

void DesktopBindings::KeyDown(Key key) { SetKey(key, true); }
void DesktopBindings::KeyUp(Key key) { SetKey(key, false); }

void DesktopBindings::SetKey(Key key, bool down)
{
    switch (key) {
    case Key::W:
    case Key::Up:
        forward_ = down;
        break;
    case Key::S:
    case Key::Down:
        back_ = down;
        break;
    case Key::A:
    case Key::Left:
        left_ = down;
        break;
    case Key::D:
    case Key::Right:
        right_ = down;
        break;
    default:
        // Each press adds a holder in Input, so a repeated KeyDown would leave the button held
        // after one KeyUp. F and the left mouse button can hold "Fire" together; it then lasts
        // until both let go.
        if (const char* button = ButtonOf(key))
            down ? input_.PressButton(button) : input_.ReleaseButton(button);
        return;
    }
    UpdateMoveAxes();
}

void DesktopBindings::UpdateMoveAxes()
{
    input_.SetAxis("Horizontal", AxisOf(left_, right_));
    input_.SetAxis("Vertical", AxisOf(back_, forward_));
}

void DesktopBindings::MouseMotion(Vector2 position, Vector2 delta)
{
    input_.MouseMove(position);
    if (fingerHeld_)
        input_.FingerMove(kMouseFingerId, position);
    if (!captured_ || !mouseLook)
        return;
    input_.AddAxisDelta("Mouse X", delta.x * mouseAxisPerPixel);
    input_.AddAxisDelta("Mouse Y", delta.y * mouseAxisPerPixel);
}

void DesktopBindings::MouseButton(int button, bool down, Vector2 position)
{
    input_.MouseMove(position);
    down ? input_.MouseButtonDown(button) : input_.MouseButtonUp(button);
    // Dropping a repeated state keeps the finger and "Fire" to one press and one release per
    // click.
    if (button != 0 || leftButtonHeld_ == down)
        return;
    leftButtonHeld_ = down;
    if (down) {
        fingerHeld_ = !captured_;
        fireHeld_ = captured_ && leftButtonFires;
        if (fingerHeld_)
            input_.FingerDown(kMouseFingerId, position);
        if (fireHeld_)
            input_.PressButton("Fire");
        return;
    }
    // The flags set at the press decide, not the current capture state, so a mode change in
    // between still ends the right hold.
    if (fingerHeld_)
        input_.FingerUp(kMouseFingerId);
    if (fireHeld_)
        input_.ReleaseButton("Fire");
    fingerHeld_ = fireHeld_ = false;
}

void DesktopBindings::MouseWheel(Vector2 steps)
{
    input_.MouseScroll(steps);
    if (steps.y == 0.0f)
        return;
    // One tap, however far the wheel turned: a short press swaps to the next gun.
    input_.PressButton("Change Weapon");
    input_.ReleaseButton("Change Weapon");
}

void DesktopBindings::Forget()
{
    // With a stale leftButtonHeld_, the next left press would look like a repeat and MouseButton
    // would drop it.
    left_ = right_ = forward_ = back_ = false;
    leftButtonHeld_ = fingerHeld_ = fireHeld_ = false;
}

} // namespace engine
