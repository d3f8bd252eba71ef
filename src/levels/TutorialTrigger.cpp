/*
 * Turns the player's presence in a volume into a step of the parent TutorialManager, on entry or
 * on stay depending on continuousTest.
 */
#include "levels/TutorialTrigger.h"

#include "levels/TutorialManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace slowfire {

void TutorialTrigger::Start() { tutorialManager_ = GetComponentInParent<TutorialManager>(); }

bool TutorialTrigger::IsPlayer(const engine::Collider& other) const
{
    return other.gameObject().layer() == playerLayer;
}

void TutorialTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (continuousTest || isTriggered_ || !IsPlayer(other))
        return;
    // Set before the manager runs, so a further entry is turned away by the check above.
    isTriggered_ = true;
    if (TutorialManager* manager = tutorialManager_.Get())
        manager->Progress();
    world().Destroy(&gameObject());
}

void TutorialTrigger::OnTriggerStay(engine::Collider& other)
{
    if (!continuousTest || isTriggered_ || !IsPlayer(other))
        return;
    TutorialManager* manager = tutorialManager_.Get();
    // A refusal leaves isTriggered_ false, so the next stay callback asks again.
    if (!manager || !manager->ProgressWithCondition())
        return;
    isTriggered_ = true;
    world().Destroy(&gameObject());
}

} // namespace slowfire
