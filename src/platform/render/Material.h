#pragma once
#include "platform/core/Asset.h"
#include "platform/math/Color.h"

namespace engine {

// How a renderer's surface looks: base colour (its alpha is the opacity) and the light
// it gives off. Shared by every renderer that uses it unless one asks for its own copy.
class Material final : public Asset {
public:
    Color color = Color::white();
    Color emissionColor = Color::black(); // may exceed 1 for glow

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("color", color);
        v.Field("emissionColor", emissionColor);
    }

    float alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
};

} // namespace engine
