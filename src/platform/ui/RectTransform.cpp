/*
 * Computes where a widget lies by composing placements from the root down. placement() recurses up
 * the parents, and PlaceIn adds one level on the way back. The size, conversion and hit-test
 * queries all read that result, and nothing is cached, so a changed layout field shows in the next
 * query. SetScreenPosition works the same sum backwards to find anchoredPosition.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace engine {

void RectTransform::Stretch()
{
    // The anchors now span the whole parent, so a zero sizeDelta gives exactly its size. Pivot,
    // rotation and scale stay as they were.
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::SetParent(RectTransform* parent)
{
    transform().SetParent(parent ? &parent->transform() : nullptr, false);
}

RectTransform* RectTransform::parentRect() const
{
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

RectTransform::Placement RectTransform::placement() const
{
    const RectTransform* parent = parentRect();
    if (!parent)
        return PlaceIn(nullptr);
    const Placement outer = parent->placement();
    return PlaceIn(&outer);
}

RectTransform::Placement RectTransform::PlaceIn(const Placement* parent) const
{
    if (!parent) {
        // A root canvas covers the screen whatever its layout fields say; canvas units start
        // at the bottom-left corner of the screen.
        if (const Canvas* root = GetComponent<Canvas>()) {
            // The pose puts the pivot at 'offset' and rectMin is its negative, so the bottom-left
            // corner lands on canvas (0, 0). With size 800 by 600 and a centred pivot, the pivot
            // is at (400, 300) and rectMin is (-400, -300).
            const Vector2 screen = root->size();
            const Vector2 offset = Vector2::Scale(pivot, screen);
            return {screen, -offset, Affine2::Pose(offset, 0.0f, Vector2::one()), root->scaleFactor()};
        }
        // With no parent to take fractions of, the anchors play no part, and scale 1 makes canvas
        // units equal pixels.
        return {sizeDelta, -Vector2::Scale(pivot, sizeDelta), Affine2::Pose(anchoredPosition, rotation, scale), 1.0f};
    }
    const Vector2 anchorMinPoint = Vector2::Scale(anchorMin, parent->size);
    const Vector2 anchorMaxPoint = Vector2::Scale(anchorMax, parent->size);
    // The parent's rectMin is relative to the parent's pivot, so this sum is in the parent's own
    // units, which parent->toCanvas takes as input.
    const Affine2 toParent =
        Affine2::Pose(parent->rectMin + AnchorReference(*parent) + anchoredPosition, rotation, scale);
    // In a parent 400 wide, anchors at 0.25 and 0.75 span 200, and a sizeDelta of -20 leaves a
    // width of 180.
    const Vector2 size = anchorMaxPoint - anchorMinPoint + sizeDelta;
    return {size, -Vector2::Scale(pivot, size), parent->toCanvas * toParent, parent->canvasScale};
}

Vector2 RectTransform::AnchorReference(const Placement& parent) const
{
    const Vector2 anchorMinPoint = Vector2::Scale(anchorMin, parent.size);
    const Vector2 anchorMaxPoint = Vector2::Scale(anchorMax, parent.size);
    // The pivot picks the point between the anchors: with anchor points at 100 and 300, pivot 0.5
    // gives 200 and pivot 0 gives 100. When the anchors meet, the pivot makes no difference.
    return anchorMinPoint + Vector2::Scale(anchorMaxPoint - anchorMinPoint, pivot);
}

Vector2 RectTransform::screenPosition() const
{
    const Placement placed = placement();
    // The widget's own origin is its pivot, so the transform's origin is the pivot in canvas
    // units.
    return placed.toCanvas.origin * placed.canvasScale;
}

bool RectTransform::SetScreenPosition(Vector2 screenPoint)
{
    const RectTransform* parent = parentRect();
    if (!parent) {
        // A root without a canvas is laid out in screen pixels; a canvas root covers the screen.
        if (GetComponent<Canvas>())
            return false;
        anchoredPosition = screenPoint;
        return true;
    }
    const Placement outer = parent->placement();
    Affine2 canvasToParent;
    if (!outer.toCanvas.Inverse(canvasToParent))
        return false;
    const Vector2 inParent = canvasToParent.Apply(screenPoint / outer.canvasScale);
    // Solves PlaceIn's pose position for anchoredPosition. The widget's own rotation and scale
    // don't enter, because they act about the pivot.
    anchoredPosition = inParent - outer.rectMin - AnchorReference(outer);
    return true;
}

Vector2 RectTransform::size() const { return placement().size; }

Vector2 RectTransform::rectMin() const { return placement().rectMin; }

Affine2 RectTransform::LocalToCanvas() const { return placement().toCanvas; }

float RectTransform::canvasScale() const { return placement().canvasScale; }

Vector2 RectTransform::ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / canvasScale(); }
Vector2 RectTransform::CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * canvasScale(); }

bool RectTransform::ScreenToLocal(Vector2 screenPoint, Vector2& local) const
{
    const Placement placed = placement();
    Affine2 canvasToLocal;
    // A transform that can't be inverted, for example one flattened by a zero scale, leaves
    // 'local' unwritten, so callers must check the result.
    if (!placed.toCanvas.Inverse(canvasToLocal))
        return false;
    local = canvasToLocal.Apply(screenPoint / placed.canvasScale);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const { return Contains(placement(), screenPoint); }

std::array<Vector2, 4> RectTransform::ScreenCorners() const { return ScreenCorners(placement()); }

bool RectTransform::Contains(const Placement& placement, Vector2 screenPoint)
{
    Affine2 canvasToLocal;
    if (!placement.toCanvas.Inverse(canvasToLocal))
        return false;
    // Testing in the widget's own units makes a rotated widget match its turned shape. Points
    // exactly on an edge count as inside.
    const Vector2 local = canvasToLocal.Apply(screenPoint / placement.canvasScale);
    const Vector2 min = placement.rectMin;
    const Vector2 max = min + placement.size;
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

std::array<Vector2, 4> RectTransform::ScreenCorners(const Placement& placement)
{
    const Vector2 min = placement.rectMin;
    const Vector2 max = min + placement.size;
    // All four corners are transformed, since after a rotation two opposite ones no longer
    // describe the rectangle.
    const Vector2 local[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    std::array<Vector2, 4> corners;
    for (int i = 0; i < 4; ++i)
        corners[i] = placement.toCanvas.Apply(local[i]) * placement.canvasScale;
    return corners;
}

} // namespace engine
