/*
 * Starts the assigned clip player on request, and does nothing when the handle is empty.
 */
#include "flow/PlayAnimationTitleButton.h"

#include "platform/animation/ClipPlayer.h"

namespace slowfire {

void PlayAnimationTitleButton::PlayAnimation()
{
    if (engine::ClipPlayer* animation = anim.Get())
        animation->Play();
}

} // namespace slowfire
