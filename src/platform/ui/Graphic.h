#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

class RectTransform;

// A visible widget: something drawn over its rectangle, and (if raycastTarget) something
// that pointers hit. Images and texts derive from it; a widget object has one graphic
// (put a label on a child object of its button).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    template <class Visitor>
    void ReflectGraphic(Visitor& v)
    {
        v.Field("color", color);
        v.Field("raycastTarget", raycastTarget);
    }

    void SetAlpha(float alpha) { color.a = alpha; }
    // The colour's alpha times the canvas groups' alpha above it.
    float EffectiveAlpha() const;
    RectTransform* rectTransform() const;
    // Drawn this frame: enabled, on an active object, and not fully transparent.
    bool IsVisible() const;
};

} // namespace engine
