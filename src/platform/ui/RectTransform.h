#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Affine2.h"

#include <array>

namespace engine {

// The rectangle of a widget, placed in its parent widget's rectangle (the nearest parent
// object with a RectTransform). Coordinates are canvas units, x right and y up. Anchors
// are fractions of the parent's rectangle: equal anchors pin a point, apart they stretch.
// A root widget with a Canvas covers the screen, canvas units starting at its bottom-left
// corner. Each query computes the rectangle from the chain of parents (cost: the depth).
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};          // fraction of the own rectangle that sits on the anchor point
    Vector2 anchoredPosition;           // pivot offset from the anchor reference point
    Vector2 sizeDelta{100.0f, 100.0f};  // size beyond the anchors' span (the size when anchors meet)
    float rotation = 0.0f;              // degrees, counter-clockwise about the pivot
    Vector2 scale{1.0f, 1.0f};

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("anchorMin", anchorMin);
        v.Field("anchorMax", anchorMax);
        v.Field("pivot", pivot);
        v.Field("anchoredPosition", anchoredPosition);
        v.Field("sizeDelta", sizeDelta);
        v.Field("rotation", rotation);
        v.Field("scale", scale);
    }

    // Stretches over the whole parent rectangle.
    void Stretch();
    // Re-parents under another widget keeping the local layout fields.
    void SetParent(RectTransform* parent);

    RectTransform* parentRect() const;
    // Size in canvas units.
    Vector2 size() const;
    // Bottom-left corner relative to the pivot, in the widget's own unrotated units.
    Vector2 rectMin() const;
    // From the widget's own units (origin at its pivot) to canvas units.
    Affine2 LocalToCanvas() const;
    // Screen pixels per canvas unit: the root canvas's scale factor (1 without one).
    float canvasScale() const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    // Screen point in the widget's own units (origin at the pivot); false if degenerate.
    bool ScreenToLocal(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    std::array<Vector2, 4> ScreenCorners() const;
    // Where the pivot shows on the screen, in pixels.
    Vector2 screenPosition() const;
    // Moves the widget (through anchoredPosition, the anchors kept) so that its pivot shows
    // at 'screenPoint'; false, and nothing moved, for a canvas root or a degenerate parent.
    bool SetScreenPosition(Vector2 screenPoint);

    // Where a widget is, all at once. The queries above find it with a walk up the parents;
    // walks down a tree (hit testing, drawing) pass each widget's placement to its children.
    struct Placement {
        Vector2 size;
        Vector2 rectMin;     // bottom-left corner relative to the pivot
        Affine2 toCanvas;    // from own units (origin at the pivot) to canvas units
        float canvasScale = 1.0f;
    };
    Placement placement() const;
    // This widget's placement inside its parent's; null for a widget at the root.
    Placement PlaceIn(const Placement* parent) const;
    static bool Contains(const Placement& placement, Vector2 screenPoint);
    static std::array<Vector2, 4> ScreenCorners(const Placement& placement);

private:
    // The point of the parent's rectangle that anchoredPosition is measured from.
    Vector2 AnchorReference(const Placement& parent) const;
};

} // namespace engine
