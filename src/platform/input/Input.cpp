/*
 * Keeps two layers of state: raw holds, deltas and finger positions that the feeding calls change
 * at once, and sampled values that the queries read. FrameStart is the bridge, turning the raw
 * layer into the frame's values and clearing what counts for one frame only. Named buttons and
 * mouse buttons share the same press tracking, so both get the same edges. Fingers live in fixed
 * slots, and a separate order list gives the touch list its sequence. Feeding between two samples
 * therefore shows in the queries only after the next FrameStart.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

namespace {

constexpr std::string_view kStandardNames[] = {"Mouse X", "Mouse Y",  "Horizontal", "Vertical",
                                               "Reload Swipe", "Fire", "Reload", "Change Weapon"};
constexpr std::string_view kTooManyTouches = "Input: more fingers than the touch list holds; touch ignored";
constexpr std::string_view kTooManyControls = "Input: more virtual controls than the input holds; name ignored";

bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
bool ValidMouseButton(int button) { return button >= 0 && button < Input::kMouseButtons; }

} // namespace

void Input::ButtonTrack::Press()
{
    // The pending flag outlasts a release that comes before the next sample, so a quick tap is not
    // lost.
    ++holders;
    pressPending = true;
}

void Input::ButtonTrack::Release()
{
    // An unmatched release, such as a key-up arriving after ReleaseAll, must not drive the count
    // below zero.
    if (holders == 0)
        return;
    if (--holders == 0)
        releasePending = true;
}

// Derives held, down and up from the raw holds, changing held at most once per frame so that each
// edge is seen. For example, a held button is released and pressed again between frames: holders
// is 1 and releasePending is set, so this sample gives up; the next finds holders still 1 and
// gives down.
void Input::ButtonTrack::Sample()
{
    const bool wasHeld = held;
    if (wasHeld) {
        // A release and a new press between two frames read as up now, down next frame.
        held = holders > 0 && !releasePending;
        releasePending = false;
    } else {
        // A press and release between two frames read as down now, up next frame.
        held = holders > 0 || pressPending;
        // Someone holds the button now, so a release left from an earlier tap must not cut this
        // hold short on the next frame.
        if (holders > 0)
            releasePending = false;
    }
    pressPending = false;
    down = held && !wasHeld;
    up = !held && wasHeld;
}

Input::Input(World& world) : world_(world)
{
    // The standard names take their places first, so names fed later cannot crowd them out of the
    // fixed table.
    for (std::string_view name : kStandardNames)
        FindOrAddControl(name);
}

Input& Input::Ensure(World& world)
{
    if (Input* input = world.GetSystem<Input>())
        return *input;
    return world.AddSystem<Input>(world);
}

void Input::FrameStart()
{
    for (int i = 0; i < controlCount_; ++i) {
        Control& control = controls_[i];
        // With a held value of 1 and deltas of 0.2 and 0.3, this frame reads 1.5 and the next
        // reads 1 again.
        control.value = control.heldValue + control.pendingDelta;
        control.pendingDelta = 0.0f;
        control.button.Sample();
    }
    for (ButtonTrack& button : mouseButtons_)
        button.Sample();
    mousePosition_ = rawMousePosition_;
    scrollDelta_ = rawScroll_;
    rawScroll_ = {};
    SampleTouches();
}

// ---- queries ---------------------------------------------------------------------------

const Touch& Input::GetTouch(int index) const
{
    // The blank touch is static so that the reference returned for a bad index stays valid.
    static const Touch none;
    if (index < 0 || index >= touchCount_)
        return none;
    return touches_[index];
}

float Input::GetAxisRaw(std::string_view name) const
{
    const Control* control = FindControl(name);
    return control ? control->value : 0.0f;
}

bool Input::GetButton(std::string_view name) const
{
    const Control* control = FindControl(name);
    return control && control->button.held;
}

bool Input::GetButtonDown(std::string_view name) const
{
    const Control* control = FindControl(name);
    return control && control->button.down;
}

bool Input::GetButtonUp(std::string_view name) const
{
    const Control* control = FindControl(name);
    return control && control->button.up;
}

bool Input::GetMouseButton(int button) const { return ValidMouseButton(button) && mouseButtons_[button].held; }
bool Input::GetMouseButtonDown(int button) const { return ValidMouseButton(button) && mouseButtons_[button].down; }
bool Input::GetMouseButtonUp(int button) const { return ValidMouseButton(button) && mouseButtons_[button].up; }

// ---- feeding ---------------------------------------------------------------------------

void Input::FingerDown(int fingerId, Vector2 position)
{
    // A second down for a held finger only moves it. A lifted finger no longer matches, so its id
    // can begin a new touch in another slot while the old touch is still ending.
    if (Finger* held = FindHeldFinger(fingerId)) {
        held->rawPosition = position;
        return;
    }
    for (int slot = 0; slot < kMaxTouches; ++slot) {
        Finger& finger = fingers_[slot];
        // A slot stays taken until its touch has been shown as finished for a frame, so lifted
        // fingers count towards the limit until then.
        if (finger.fingerId != -1)
            continue;
        finger = Finger{};
        finger.fingerId = fingerId;
        finger.down = true;
        finger.beganPending = true;
        finger.rawPosition = position;
        return;
    }
    Debug::LogWarning(kTooManyTouches);
}

void Input::FingerMove(int fingerId, Vector2 position)
{
    if (Finger* finger = FindHeldFinger(fingerId))
        finger->rawPosition = position;
}

void Input::FingerUp(int fingerId) { EndFinger(fingerId, false); }
void Input::FingerCancel(int fingerId) { EndFinger(fingerId, true); }

void Input::EndFinger(int fingerId, bool canceled)
{
    Finger* finger = FindHeldFinger(fingerId);
    if (!finger)
        return;
    // The slot is kept so that the end can still be shown. If the touch has not yet been sampled,
    // it reads Began first and endPending waits for the frame after.
    finger->down = false;
    finger->endPending = true;
    finger->canceled = canceled;
}

void Input::PressButton(std::string_view name)
{
    if (Control* control = FindOrAddControl(name))
        control->button.Press();
}

void Input::ReleaseButton(std::string_view name)
{
    if (Control* control = FindOrAddControl(name))
        control->button.Release();
}

void Input::SetAxis(std::string_view name, float value)
{
    if (Control* control = FindOrAddControl(name))
        control->heldValue = value;
}

void Input::AddAxisDelta(std::string_view name, float delta)
{
    if (Control* control = FindOrAddControl(name))
        control->pendingDelta += delta;
}

void Input::MouseButtonDown(int button)
{
    if (ValidMouseButton(button))
        mouseButtons_[button].Press();
}

void Input::MouseButtonUp(int button)
{
    if (ValidMouseButton(button))
        mouseButtons_[button].Release();
}

// Changes the raw layer only: up edges and Canceled touches appear at the next FrameStart. Fingers
// already lifted are skipped and keep their own ending. Going through Release for every holder
// sets releasePending on the last one, which clearing the count directly would not.
void Input::ReleaseAll()
{
    for (Finger& finger : fingers_)
        if (finger.down)
            EndFinger(finger.fingerId, true);
    for (int i = 0; i < controlCount_; ++i) {
        Control& control = controls_[i];
        control.heldValue = 0.0f;
        control.pendingDelta = 0.0f;
        while (control.button.holders > 0)
            control.button.Release();
    }
    for (ButtonTrack& button : mouseButtons_)
        while (button.holders > 0)
            button.Release();
}

// ---- private ---------------------------------------------------------------------------

const Input::Control* Input::FindControl(std::string_view name) const
{
    for (int i = 0; i < controlCount_; ++i)
        if (controls_[i].name == name)
            return &controls_[i];
    return nullptr;
}

// Controls are added but not removed, and the array never moves, so a returned pointer stays good.
// Null means the table is full, and the feeding calls then do nothing.
Input::Control* Input::FindOrAddControl(std::string_view name)
{
    if (const Control* found = FindControl(name))
        return const_cast<Control*>(found);
    if (controlCount_ == kMaxControls) {
        Debug::LogError(kTooManyControls);
        return nullptr;
    }
    Control& control = controls_[controlCount_++];
    control.name = name;
    return &control;
}

Input::Finger* Input::FindHeldFinger(int fingerId)
{
    for (Finger& finger : fingers_)
        if (finger.fingerId == fingerId && finger.down)
            return &finger;
    return nullptr;
}

void Input::SampleTouches()
{
    // Touches shown as ended last frame leave the list; their slots become free.
    int kept = 0;
    // Compacts order_ in place: kept never passes i, so no entry is overwritten before it is read.
    for (int i = 0; i < touchCount_; ++i) {
        Finger& finger = fingers_[order_[i]];
        if (IsFinished(finger.touch.phase)) {
            finger = Finger{};
            continue;
        }
        order_[kept++] = order_[i];
    }
    touchCount_ = kept;
    // Listed touches advance before new ones join; otherwise a touch that has just begun would be
    // advanced in the same sample and lose its Began phase.
    for (int i = 0; i < touchCount_; ++i)
        AdvanceListedFinger(fingers_[order_[i]]);
    // New touches join at the end, in slot order (fingers that went down between the same
    // two frames have no order of their own).
    for (int slot = 0; slot < kMaxTouches; ++slot) {
        if (!fingers_[slot].beganPending)
            continue;
        BeginFinger(fingers_[slot]);
        order_[touchCount_++] = slot;
    }
    for (int i = 0; i < touchCount_; ++i)
        touches_[i] = fingers_[order_[i]].touch;
}

void Input::AdvanceListedFinger(Finger& finger)
{
    Touch& touch = finger.touch;
    // The delta needs last frame's position, so it is taken before position is overwritten.
    touch.deltaPosition = finger.rawPosition - touch.position;
    touch.position = finger.rawPosition;
    // An ending outranks movement, but the final delta is still reported with it.
    if (finger.endPending) {
        touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        finger.endPending = false;
    } else {
        touch.phase = touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

void Input::BeginFinger(Finger& finger)
{
    finger.beganPending = false;
    finger.touch = Touch{finger.fingerId, finger.rawPosition, {}, TouchPhase::Began, CountTaps(finger.rawPosition)};
}

// Compares each beginning with the one just before it, not with the first of the series. With the
// default 0.5 seconds, beginnings on one spot at 1.0, 1.3 and 1.9 count 1, 2 and 1, since the last
// gap is 0.6. Every call updates the stored tap, so it must run once per touch.
int Input::CountTaps(Vector2 position)
{
    const double now = world_.time.unscaledTime;
    const bool follows = now - lastTapTime_ <= multiTapInterval &&
                         Vector2::Distance(position, lastTapPosition_) <= multiTapDistance;
    lastTapCount_ = follows ? lastTapCount_ + 1 : 1;
    lastTapTime_ = now;
    lastTapPosition_ = position;
    return lastTapCount_;
}

} // namespace engine
