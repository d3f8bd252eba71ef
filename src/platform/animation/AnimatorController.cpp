/*
 * Puts the events of every state's clip, across all layers, in order.
 */
#include "platform/animation/AnimatorController.h"

namespace engine {

void AnimatorController::SortEvents()
{
    for (AnimatorLayer& layer : layers)
        for (AnimatorState& state : layer.states)
            state.clip.SortEvents();
}

} // namespace engine
