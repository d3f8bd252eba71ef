#pragma once
#include "platform/math/Color.h"

namespace engine {

// The screen effects the app applies after drawing; the defaults change nothing.
struct PostProcessSettings {
    Color colorTint = Color::white(); // multiplies the image
    float saturation = 1.0f;          // 0 grey, 1 unchanged, above 1 stronger
    float vignetteIntensity = 0.0f;   // 0 none, 1 dark edges
    Color vignetteColor = Color::black();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("colorTint", colorTint);
        v.Field("saturation", saturation);
        v.Field("vignetteIntensity", vignetteIntensity);
        v.Field("vignetteColor", vignetteColor);
    }

    // Part way from 'from' to 'to'; t is clamped to 0..1.
    static PostProcessSettings Lerp(const PostProcessSettings& from, const PostProcessSettings& to, float t);
};

} // namespace engine
