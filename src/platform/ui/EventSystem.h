#pragma once
#include "platform/core/Handle.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEventData.h"

#include <array>
#include <vector>

namespace engine {

class Canvas;
class Component;
class GameObject;
struct Touch;

// Turns the frame's touches into pointer events on widgets, right after the input is
// sampled (FrameStart). A touch that begins goes to the topmost widget under it with a
// raycast target (canvases by sortingOrder, then later siblings over earlier ones); each
// event goes to the nearest component on that widget or its parents that handles it.
// Down, then drag once the pointer has moved dragThreshold pixels (the drag deltas add up
// to the whole movement from the press), then up to the component that took the down,
// a click when lifted over the same click handler, and end-drag. When a drag starts on a
// different handler than the press (a scroll view under a button), the press is released
// without a click. Cost: a tree walk per touch that begins or ends.
class EventSystem final : public WorldSystem {
public:
    float dragThreshold = 10.0f; // screen pixels

    explicit EventSystem(Input& input);
    // The world's event system, added (after the input) on first use.
    static EventSystem& Ensure(World& world);

    void FrameStart() override;

    // The topmost widget object under the screen point that takes pointers, or null.
    GameObject* Raycast(Vector2 screenPoint) const;
    // Did this held pointer go down on a widget (any raycast target, handler or not)?
    bool IsPointerOverWidget(int pointerId) const;

    // Root canvases in drawing order, lowest sortingOrder first.
    int canvasCount() const { return static_cast<int>(canvases_.size()); }
    Canvas* GetCanvas(int index) const;
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Until released, every pointer goes to 'handler' alone, as a click when lifted
    // wherever it is (an open dropdown list closes on a tap outside). 'handler' must
    // implement IPointerClickHandler.
    void Capture(Component& handler);
    void ReleaseCapture(const Component& handler);

private:
    struct Pointer {
        int id = -1;
        Handle<GameObject> press;
        Handle<GameObject> click;
        Handle<GameObject> drag;
        Vector2 pressPosition;
        Vector2 lastDragPosition;
        bool dragging = false;
        bool captured = false;
        bool onWidget = false;
    };

    void SortCanvases();
    void Process(const Touch& touch);
    void Begin(Pointer& pointer, const PointerEventData& event);
    void Move(Pointer& pointer, PointerEventData& event);
    void End(Pointer& pointer, PointerEventData& event, bool canceled);
    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;

    Input& input_;
    std::vector<Handle<Canvas>> canvases_;
    std::array<Pointer, Input::kMaxTouches> pointers_;
    Handle<Component> capture_;
};

} // namespace engine
