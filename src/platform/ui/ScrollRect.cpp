/*
 * Scrolls by shifting the content's anchoredPosition and then limiting it. Measure finds both
 * rectangles in canvas units, ScrollRange turns their sizes into the permitted offsets, and Clamp
 * applies the correction. Dragging and SetNormalizedPosition both end in Clamp.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

// How far the content may be moved on one axis, as the content's minimum edge relative to
// the viewport's: from 'lowest' (scrolled to the far end) to 'highest'.
struct Range {
    float lowest, highest;
};
// A view of 100 over content of 300 gives -200 to 0. Content of 60 can't scroll: it is held at 0,
// or with alignEnd at 40, where its far edge meets the view's.
Range ScrollRange(float viewSize, float contentSize, bool alignEnd)
{
    const float overflow = contentSize - viewSize;
    if (overflow <= 0.0f)
        return alignEnd ? Range{-overflow, -overflow} : Range{0.0f, 0.0f};
    return {-overflow, 0.0f};
}

} // namespace

void ScrollRect::OnDrag(const PointerEventData& event)
{
    RectTransform* moved = content.Get();
    if (!moved)
        return;
    // Drag deltas are in pixels; dividing by the canvas scale keeps the content under the finger.
    const Vector2 delta = moved->ScreenToCanvas(event.delta);
    moved->anchoredPosition += Vector2{horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f};
    Clamp();
}

bool ScrollRect::Measure(Extents& out) const
{
    const RectTransform* view = GetComponent<RectTransform>();
    const RectTransform* moved = content.Get();
    if (!view || !moved)
        return false;
    out.viewMin = view->LocalToCanvas().Apply(view->rectMin());
    out.viewSize = view->size();
    out.contentMin = moved->LocalToCanvas().Apply(moved->rectMin());
    out.contentSize = moved->size();
    return true;
}

void ScrollRect::Clamp()
{
    Extents e;
    if (!Measure(e))
        return;
    const Range x = ScrollRange(e.viewSize.x, e.contentSize.x, false);
    const Range y = ScrollRange(e.viewSize.y, e.contentSize.y, true); // small content sits at the top
    const Vector2 offset = e.contentMin - e.viewMin;
    const Vector2 clamped{Mathf::Clamp(offset.x, x.lowest, x.highest), Mathf::Clamp(offset.y, y.lowest, y.highest)};
    // Adds only the correction, which is zero when the content is already within its limits.
    content->anchoredPosition += clamped - offset;
}

Vector2 ScrollRect::normalizedPosition() const
{
    Extents e;
    if (!Measure(e))
        return {};
    const Vector2 overflow = e.contentSize - e.viewSize;
    const Vector2 offset = e.viewMin - e.contentMin;
    // With 200 of overflow and the content shifted by -50, this reads 0.25. An axis with nothing
    // to scroll reads 0 for x and 1 for y, matching the top left where Clamp puts small content.
    return {overflow.x > 0.0f ? Mathf::Clamp01(offset.x / overflow.x) : 0.0f,
            overflow.y > 0.0f ? Mathf::Clamp01(offset.y / overflow.y) : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    Extents e;
    if (!Measure(e))
        return;
    const Vector2 overflow{std::max(0.0f, e.contentSize.x - e.viewSize.x), std::max(0.0f, e.contentSize.y - e.viewSize.y)};
    const Vector2 wanted = e.viewMin - Vector2::Scale(overflow, {Mathf::Clamp01(position.x), Mathf::Clamp01(position.y)});
    content->anchoredPosition += wanted - e.contentMin;
    // Needed for content shorter than the view: zero overflow aligned the bottom edges above, and
    // this lifts it to the top.
    Clamp();
}

} // namespace engine
