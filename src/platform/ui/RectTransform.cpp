#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace engine {

void RectTransform::Stretch()
{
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

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

Vector2 RectTransform::size() const
{
    const RectTransform* parent = parentRect();
    if (!parent) {
        // A root canvas covers the screen whatever its layout fields say.
        if (const Canvas* root = GetComponent<Canvas>())
            return root->size();
        return sizeDelta;
    }
    return Vector2::Scale(parent->size(), anchorMax - anchorMin) + sizeDelta;
}

Vector2 RectTransform::rectMin() const { return -Vector2::Scale(pivot, size()); }

Affine2 RectTransform::LocalToParent() const
{
    const RectTransform* parent = parentRect();
    if (!parent) {
        // Canvas units start at the bottom-left corner of the screen.
        if (const Canvas* root = GetComponent<Canvas>())
            return Affine2::Pose(Vector2::Scale(pivot, root->size()), 0.0f, Vector2::one());
        return Affine2::Pose(anchoredPosition, rotation, scale);
    }
    const Vector2 parentSize = parent->size();
    const Vector2 anchorMinPoint = Vector2::Scale(anchorMin, parentSize);
    const Vector2 anchorMaxPoint = Vector2::Scale(anchorMax, parentSize);
    const Vector2 reference = anchorMinPoint + Vector2::Scale(anchorMaxPoint - anchorMinPoint, pivot);
    return Affine2::Pose(parent->rectMin() + reference + anchoredPosition, rotation, scale);
}

Affine2 RectTransform::LocalToCanvas() const
{
    const RectTransform* parent = parentRect();
    return parent ? parent->LocalToCanvas() * LocalToParent() : LocalToParent();
}

float RectTransform::canvasScale() const
{
    const Canvas* owner = canvas();
    return owner ? owner->scaleFactor() : 1.0f;
}

Vector2 RectTransform::ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / canvasScale(); }
Vector2 RectTransform::CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * canvasScale(); }

bool RectTransform::ScreenToLocal(Vector2 screenPoint, Vector2& local) const
{
    Affine2 canvasToLocal;
    if (!LocalToCanvas().Inverse(canvasToLocal))
        return false;
    local = canvasToLocal.Apply(ScreenToCanvas(screenPoint));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const
{
    Vector2 local;
    if (!ScreenToLocal(screenPoint, local))
        return false;
    const Vector2 min = rectMin();
    const Vector2 max = min + size();
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const
{
    const Affine2 toCanvas = LocalToCanvas();
    const Vector2 min = rectMin();
    const Vector2 max = min + size();
    const Vector2 local[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    std::array<Vector2, 4> corners;
    for (int i = 0; i < 4; ++i)
        corners[i] = CanvasToScreen(toCanvas.Apply(local[i]));
    return corners;
}

} // namespace engine
