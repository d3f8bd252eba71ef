#pragma once
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/core/Component.h"

namespace engine {

class RectTransform;

// A viewport (this widget's rectangle) over a larger content widget, its child, that a
// finger drags along the enabled axes. The content is kept covering the viewport; content
// smaller than the viewport sits at its top left. normalizedPosition is 0 to 1 on each
// axis: x 0 shows the left edge, y 1 shows the top. Viewport and content are not rotated.
class ScrollRect final : public Component, public IDragHandler {
public:
    Handle<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("content", content);
        v.Field("horizontal", horizontal);
        v.Field("vertical", vertical);
    }

    void OnDrag(const PointerEventData& event) override;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    // Moves the content back inside the limits (after it changed size).
    void Clamp();

private:
    struct Extents {
        Vector2 viewMin, viewSize, contentMin, contentSize;
    };
    bool Measure(Extents& out) const;
};

} // namespace engine
