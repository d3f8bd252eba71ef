#include "player/RotateImageOnTouch.h"

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace slowfire {

namespace {
constexpr float kSameTurnDegrees = 0.01f;

bool SameTurn(float a, float b) { return std::fabs(engine::Mathf::DeltaAngle(a, b)) < kSameTurnDegrees; }
} // namespace

// A turn that is neither upright nor the landscape one is left as it is.
void RotateImageOnTouch::Rotate()
{
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    if (SameTurn(rect->rotation, 0.0f))
        rect->rotation = landscape;
    else if (SameTurn(rect->rotation, landscape))
        rect->rotation = 0.0f;
}

} // namespace slowfire
