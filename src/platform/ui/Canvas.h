#pragma once
#include "platform/data/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace engine {

class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM_NAMES(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// The root of a widget tree, covering the screen. Its widgets are laid out in canvas
// units: with ScaleWithScreenSize a canvas unit is scaleFactor() screen pixels, chosen so
// that the reference resolution fills the screen (matching the width, the height or a mix
// of both); with ConstantPixelSize it is constantScaleFactor pixels. Canvases with a
// higher sortingOrder draw, and take pointers, on top.
class Canvas final : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f; // 0 follows the width, 1 the height, between blends
    float constantScaleFactor = 1.0f;
    int sortingOrder = 0;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("scaleMode", scaleMode);
        v.Field("referenceResolution", referenceResolution);
        v.Field("matchWidthOrHeight", matchWidthOrHeight);
        v.Field("constantScaleFactor", constantScaleFactor);
        v.Field("sortingOrder", sortingOrder);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen in canvas units.
    Vector2 size() const;
    RectTransform& rectTransform() const;

private:
    // The last scale and what it was computed from: every widget query asks for it.
    struct ScaleCache {
        Vector2 screen{-1.0f, -1.0f};
        CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
        Vector2 reference;
        float match = 0.0f;
        float constant = 0.0f;
        float scale = 1.0f;
    };
    float ComputeScale(Vector2 screen) const;

    mutable ScaleCache cache_;
};

} // namespace engine
