#include "levels/TutorialTrigger.h"

#include "levels/TutorialManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace slowfire {

void TutorialTrigger::Start() { tutorialManager_ = GetComponentInParent<TutorialManager>(); }

void TutorialTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (isTriggered_ || other.gameObject().layer() != playerLayer)
        return;
    isTriggered_ = true;
    if (TutorialManager* manager = tutorialManager_.Get())
        manager->Progress();
    world().Destroy(&gameObject());
}

} // namespace slowfire
