#pragma once
#include "platform/core/WorldSystem.h"
#include "platform/input/Touch.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {

class World;

// The input of one frame: the touch list, the mouse, and named virtual axes and buttons.
// Sources (the SDL window, the desktop bindings, the scripted source, on-screen widgets)
// feed it between frames; it samples everything in FrameStart, so every component sees
// the same input for the whole frame. A button pressed and released between two frames
// still reads down on one frame and up on the next, and a touch that begins and ends
// between two frames reads Began, then Ended.
//
// Names are compared as text; a query of a name nobody fed reads 0 / false. The standard
// names exist from the start. Cost: a query is a scan of at most kMaxControls names.
class Input final : public WorldSystem {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMaxControls = 32;
    static constexpr int kMouseButtons = 3; // 0 left (the primary pointer), 1 right, 2 middle

    // Seconds of real time and pixels between two touch beginnings that count as one more tap.
    float multiTapInterval = 0.5f;
    float multiTapDistance = 40.0f;

    explicit Input(World& world);
    // The world's input service, added on first use.
    static Input& Ensure(World& world);

    void FrameStart() override;

    // ---- the sampled frame -----------------------------------------------------------
    int touchCount() const { return touchCount_; }
    // Touches in the order they began; 'index' from 0 to touchCount() - 1.
    const Touch& GetTouch(int index) const;
    // The value as fed: no smoothing, so GetAxis and GetAxisRaw agree.
    float GetAxis(std::string_view name) const { return GetAxisRaw(name); }
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Screen pixels, origin at the bottom left.
    Vector2 mousePosition() const { return mousePosition_; }
    // Wheel steps of this frame; y positive away from the user.
    Vector2 mouseScrollDelta() const { return scrollDelta_; }

    // ---- feeding, between frames -----------------------------------------------------
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId);
    void FingerCancel(int fingerId);
    // Buttons count their holders: held while any source holds them.
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    // Held value, read every frame until set again (keys, the joystick, a script).
    void SetAxis(std::string_view name, float value);
    // Added to the held value on the next frame only (mouse motion, touch-pad drags).
    void AddAxisDelta(std::string_view name, float delta);
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    void MouseMove(Vector2 position) { rawMousePosition_ = position; }
    void MouseScroll(Vector2 steps) { rawScroll_ += steps; }
    // Lifts every finger, releases every button and zeroes every axis (focus lost).
    void ReleaseAll();

private:
    // Raw holds fed by sources and what the last sample made of them.
    struct ButtonTrack {
        int holders = 0;
        bool pressPending = false;
        bool releasePending = false;
        bool held = false;
        bool down = false;
        bool up = false;

        void Press();
        void Release();
        void Sample();
    };
    struct Control {
        std::string name;
        float heldValue = 0.0f;
        float pendingDelta = 0.0f;
        float value = 0.0f;
        ButtonTrack button;
    };
    struct Finger {
        int fingerId = -1;
        bool down = false;        // the source still holds it
        bool beganPending = false;
        bool endPending = false;
        bool canceled = false;
        Vector2 rawPosition;
        Touch touch;
    };

    const Control* FindControl(std::string_view name) const;
    Control* FindOrAddControl(std::string_view name);
    Finger* FindHeldFinger(int fingerId);
    void EndFinger(int fingerId, bool canceled);
    void SampleTouches();
    void AdvanceListedFinger(Finger& finger);
    void BeginFinger(Finger& finger);
    int CountTaps(Vector2 position);

    World& world_;
    std::array<Control, kMaxControls> controls_;
    int controlCount_ = 0;
    std::array<Finger, kMaxTouches> fingers_;
    std::array<int, kMaxTouches> order_{}; // finger slots in the order their touches began
    std::array<Touch, kMaxTouches> touches_;
    int touchCount_ = 0;
    std::array<ButtonTrack, kMouseButtons> mouseButtons_;
    Vector2 rawMousePosition_;
    Vector2 mousePosition_;
    Vector2 rawScroll_;
    Vector2 scrollDelta_;
    double lastTapTime_ = -1.0e9;
    Vector2 lastTapPosition_;
    int lastTapCount_ = 0;
};

} // namespace engine
