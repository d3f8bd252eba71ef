/*
 * Turns the integer of an animation event into one colour for a set of graphics. The handlers are
 * added to the Animator and the ClipPlayer on enabling and taken off by owner on disabling, so
 * each enable starts with one of each.
 */
#include "ui/CrosshairTint.h"

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/ui/Graphic.h"

namespace slowfire {

void CrosshairTint::OnEnable()
{
    if (engine::Animator* animator = GetComponent<engine::Animator>())
        animator->AddEventHandler("ShowTint", this, &CrosshairTint::OnTintEvent);
    if (engine::ClipPlayer* clips = GetComponent<engine::ClipPlayer>())
        clips->AddEventHandler("ShowTint", this, &CrosshairTint::OnTintEvent);
}

void CrosshairTint::OnDisable()
{
    if (engine::Animator* animator = GetComponent<engine::Animator>())
        animator->RemoveEventHandlers(this);
    if (engine::ClipPlayer* clips = GetComponent<engine::ClipPlayer>())
        clips->RemoveEventHandlers(this);
}

void CrosshairTint::OnTintEvent(const engine::AnimationEvent& event) { ShowTint(event.intParameter); }

void CrosshairTint::ShowTint(int state)
{
    // With three colours, 0 to 2 pass and -1 or 3 return. The check must precede the cast, which
    // would make -1 a huge index.
    if (state < 0 || state >= static_cast<int>(colors.size()))
        return;
    for (const engine::Handle<engine::Graphic>& handle : graphics)
        if (engine::Graphic* graphic = handle.Get())
            graphic->color = colors[static_cast<size_t>(state)];
}

} // namespace slowfire
