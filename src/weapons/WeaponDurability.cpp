/*
 * Takes one point per shot and reports at most one newly entered stage.
 */
#include "weapons/WeaponDurability.h"

namespace slowfire {

namespace {
constexpr float kLowDurabilityFraction = 0.25f;
}

WeaponDurability::Stage WeaponDurability::Wear(float defaultDurabilty)
{
    if (currentDurabilty_ > 0.0f)
        currentDurabilty_ -= 1.0f;
    if (!isNoDurabilty_ && currentDurabilty_ <= 0.0f) {
        canSwap_ = false;
        isNoDurabilty_ = true;
        return Stage::Spent;
    }
    // With a defaultDurabilty of 8 the limit is 2, reached by the sixth shot.
    if (!isLowDurabilty_ && currentDurabilty_ <= defaultDurabilty * kLowDurabilityFraction) {
        isLowDurabilty_ = true;
        return Stage::Low;
    }
    return Stage::Unchanged;
}

} // namespace slowfire
