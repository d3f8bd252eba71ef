/*
 * Orders a clip's events by time; events at equal times keep their listed order.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimationClip::SortEvents()
{
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

} // namespace engine
