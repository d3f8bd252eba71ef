/*
 * Blends two sets of screen effects field by field with one shared t.
 */
#include "platform/render/PostProcessSettings.h"

#include "platform/math/Mathf.h"

namespace engine {

PostProcessSettings PostProcessSettings::Lerp(const PostProcessSettings& from, const PostProcessSettings& to, float t)
{
    // The values fill the struct by position, so they must follow its declaration order.
    return {Color::Lerp(from.colorTint, to.colorTint, t), Mathf::Lerp(from.saturation, to.saturation, t),
            Mathf::Lerp(from.vignetteIntensity, to.vignetteIntensity, t),
            Color::Lerp(from.vignetteColor, to.vignetteColor, t)};
}

} // namespace engine
