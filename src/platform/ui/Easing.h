#pragma once

namespace engine {

// The standard easing curves (in: slow start, out: slow end, in-out: both).
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

namespace Easing {

// Progress 0 to 1 mapped through the curve: 0 at 0 and 1 at 1; back and elastic curves
// overshoot in between.
float Evaluate(Ease ease, float t);

} // namespace Easing
} // namespace engine
