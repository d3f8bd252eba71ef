/*
 * Routes each touch through a Pointer slot that lives from its Began phase to its Ended or
 * Canceled one. FrameStart puts the canvases in order and then passes the touches to Process one
 * at a time. Begin raycasts and fixes which objects will hear the press, click and drag; Move
 * turns movement into drag events; End sends the closing events and frees the slot. The slots keep
 * handles because a widget can be destroyed while a finger is still on it. A capture bypasses the
 * raycast for pointers that begin while it is set.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

// Reserved up front and not a limit: the list can grow past it.
constexpr size_t kCanvasCapacity = 32;

template <class H>
bool HasHandler(const GameObject& object)
{
    // Tests the same conditions as Send, so an object found through this has a handler that Send
    // will reach.
    for (const auto& component : object.components())
        if (!component->IsDestroyed() && component->isActiveAndEnabled() && dynamic_cast<H*>(component.get()))
            return true;
    return false;
}

// Every active handler of H on 'object' hears the event, in the order of its components:
// a fire button that holds the input's button and fades its image takes both. By index,
// as a handler may add components.
template <class H, class Call>
void Send(GameObject* object, Call&& call)
{
    if (!object)
        return;
    const auto& components = object->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        // Checked just before each call, so a component that an earlier handler disabled or
        // destroyed is skipped.
        if (!component->IsDestroyed() && component->isActiveAndEnabled())
            if (H* handler = dynamic_cast<H*>(component))
                call(*handler);
    }
}

// The object of the nearest handler of H on 'from' or its parents.
template <class H>
GameObject* HandlerObject(GameObject* from)
{
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject()))
            return &t->gameObject();
    return nullptr;
}

bool HitsSelf(GameObject& object, const RectTransform::Placement& placement, Vector2 screenPoint)
{
    const Graphic* graphic = object.GetComponent<Graphic>();
    if (!graphic || !graphic->isActiveAndEnabled() || !graphic->raycastTarget)
        return false;
    // The climb through the canvas groups comes last, and only for a graphic that contains the
    // point.
    return RectTransform::Contains(placement, screenPoint) && CanvasGroup::AllowRaycasts(object);
}

// The last-drawn hit of the subtree: children draw over their parent, later over earlier.
// Objects without a rectangle are not widgets; nothing under them is hit.
GameObject* RaycastTree(GameObject& object, const RectTransform::Placement* parent, Vector2 screenPoint)
{
    if (!object.activeInHierarchy() || object.IsDestroyed())
        return nullptr;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect)
        return nullptr;
    // Handed down to the children, so each rectangle is placed once per walk instead of being
    // resolved from the root again.
    const RectTransform::Placement placement = rect->PlaceIn(parent);
    const auto& children = object.transform().children();
    // Children are tried even when the point is outside this rectangle, since they may extend
    // beyond it.
    for (size_t i = children.size(); i-- > 0;)
        if (GameObject* hit = RaycastTree(children[i]->gameObject(), &placement, screenPoint))
            return hit;
    return HitsSelf(object, placement, screenPoint) ? &object : nullptr;
}

} // namespace

EventSystem::EventSystem(Input& input) : input_(input) { canvases_.reserve(kCanvasCapacity); }

EventSystem& EventSystem::Ensure(World& world)
{
    Input& input = Input::Ensure(world);
    if (EventSystem* events = world.GetSystem<EventSystem>())
        return *events;
    return world.AddSystem<EventSystem>(input);
}

void EventSystem::FrameStart()
{
    // Done each frame because sortingOrder is a plain field that can change without notice.
    SortCanvases();
    for (int i = 0; i < input_.touchCount(); ++i)
        Process(input_.GetTouch(i));
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const
{
    for (size_t i = canvases_.size(); i-- > 0;)
        if (Canvas* canvas = canvases_[i].Get())
            if (GameObject* hit = RaycastTree(canvas->gameObject(), nullptr, screenPoint))
                return hit;
    return nullptr;
}

bool EventSystem::IsPointerOverWidget(int pointerId) const
{
    const Pointer* pointer = FindPointer(pointerId);
    // A captured pointer skips the raycast and never sets onWidget, so it is counted separately.
    return pointer && (pointer->onWidget || pointer->captured);
}

Canvas* EventSystem::GetCanvas(int index) const
{
    return index >= 0 && index < canvasCount() ? canvases_[index].Get() : nullptr;
}

void EventSystem::AddCanvas(Canvas& canvas)
{
    // Nested canvases are drawn and hit as part of their root's tree.
    if (canvas.transform().parent() && canvas.transform().parent()->gameObject().GetComponentInParent<Canvas>())
        return;
    canvases_.emplace_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas)
{
    std::erase_if(canvases_, [&canvas](const Handle<Canvas>& h) { return h.id() == canvas.id(); });
}

void EventSystem::Capture(Component& handler) { capture_ = &handler; }

void EventSystem::ReleaseCapture(const Component& handler)
{
    // Only the current holder can release, so closing one dropdown leaves a capture since taken by
    // another in place.
    if (capture_.id() == handler.id())
        capture_.Reset();
}

void EventSystem::SortCanvases()
{
    // Dead handles must go first: the sort below dereferences each entry.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    // Insertion sort: stable, so canvases of equal order keep the order they were enabled in.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
}

void EventSystem::Process(const Touch& touch)
{
    PointerEventData event{touch.fingerId, touch.position, {}, touch.position, touch.tapCount, false};
    if (touch.phase == TouchPhase::Began) {
        for (Pointer& free : pointers_) {
            // An id of -1 marks a free slot.
            if (free.id != -1)
                continue;
            free = Pointer{};
            free.id = touch.fingerId;
            Begin(free, event);
            return;
        }
        // With no free slot the touch is ignored until it ends, as its later phases find no
        // pointer.
        return;
    }
    Pointer* pointer = FindPointer(touch.fingerId);
    if (!pointer)
        return;
    // Runs for the final phase too, so the last movement reaches the drag handler before the up
    // and end-drag events.
    Move(*pointer, event);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        End(*pointer, event, touch.phase == TouchPhase::Canceled);
}

void EventSystem::Begin(Pointer& pointer, const PointerEventData& event)
{
    pointer.pressPosition = event.position;
    pointer.lastDragPosition = event.position;
    // Pointers already down when the capture starts keep their own handlers. A captured one has no
    // press, click or drag object, so Move sends it nothing.
    if (capture_) {
        pointer.captured = true;
        return;
    }
    GameObject* hit = Raycast(event.position);
    pointer.onWidget = hit != nullptr;
    pointer.click = HandlerObject<IPointerClickHandler>(hit);
    pointer.drag = HandlerObject<IDragHandler>(hit);
    GameObject* downObject = HandlerObject<IPointerDownHandler>(hit);
    // Without a down handler the click object stands in. A widget that handles both click and drag
    // then counts as the same object in Move and keeps its click.
    pointer.press = downObject ? downObject : pointer.click.Get();
    Send<IPointerDownHandler>(downObject, [&](IPointerDownHandler& down) { down.OnPointerDown(event); });
}

void EventSystem::Move(Pointer& pointer, PointerEventData& event)
{
    event.pressPosition = pointer.pressPosition;
    if (!pointer.drag)
        return;
    if (!pointer.dragging) {
        if (Vector2::Distance(event.position, pointer.pressPosition) < dragThreshold)
            return;
        pointer.dragging = true;
        event.dragging = true;
        // If press and drag are the same object, the press stays held and a click can still follow
        // the drag at the lift.
        if (pointer.press != pointer.drag) {
            Send<IPointerUpHandler>(pointer.press.Get(), [&](IPointerUpHandler& up) { up.OnPointerUp(event); });
            pointer.press.Reset();
            pointer.click.Reset();
        }
        Send<IBeginDragHandler>(pointer.drag.Get(), [&](IBeginDragHandler& begin) { begin.OnBeginDrag(event); });
    }
    event.dragging = true;
    // A finger that rests sends no drag events.
    if (event.position == pointer.lastDragPosition)
        return;
    // The first delta is measured from the press, so the threshold distance is not lost: pressed
    // at (100, 100) and now at (106, 108), the distance is 10 and the delta (6, 8).
    event.delta = event.position - pointer.lastDragPosition;
    pointer.lastDragPosition = event.position;
    Send<IDragHandler>(pointer.drag.Get(), [&](IDragHandler& drag) { drag.OnDrag(event); });
    // Cleared so that the up, click and end-drag events of this touch carry no movement.
    event.delta = {};
}

void EventSystem::End(Pointer& pointer, PointerEventData& event, bool canceled)
{
    if (pointer.captured) {
        // The capture is looked up now, not at the press; if it was released meanwhile, the cast
        // gives null and nothing is called.
        if (!canceled)
            if (auto* handler = dynamic_cast<IPointerClickHandler*>(capture_.Get()))
                handler->OnPointerClick(event);
        pointer = Pointer{};
        return;
    }
    // Sent on cancel as well, so a button does not stay pressed.
    Send<IPointerUpHandler>(pointer.press.Get(), [&](IPointerUpHandler& up) { up.OnPointerUp(event); });
    // Compares click handlers and not the objects hit, so pressing a button's label and lifting
    // over its image still clicks.
    if (!canceled && pointer.click && HandlerObject<IPointerClickHandler>(Raycast(event.position)) == pointer.click.Get())
        Send<IPointerClickHandler>(pointer.click.Get(), [&](IPointerClickHandler& click) { click.OnPointerClick(event); });
    if (pointer.dragging)
        Send<IEndDragHandler>(pointer.drag.Get(), [&](IEndDragHandler& end) { end.OnEndDrag(event); });
    // Last, because the calls above still read the slot's handles.
    pointer = Pointer{};
}

EventSystem::Pointer* EventSystem::FindPointer(int id)
{
    for (Pointer& pointer : pointers_)
        if (pointer.id == id)
            return &pointer;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const
{
    for (const Pointer& pointer : pointers_)
        if (pointer.id == id)
            return &pointer;
    return nullptr;
}

} // namespace engine
