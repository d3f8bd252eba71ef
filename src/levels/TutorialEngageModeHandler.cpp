/*
 * Switches target detection to disengaged at the start and back on at the first trigger entry or
 * disable.
 */
#include "levels/TutorialEngageModeHandler.h"

#include "aiming/SphereTargetDetection.h"

namespace slowfire {

void TutorialEngageModeHandler::Start()
{
    if (SphereTargetDetection* targets = detection.Get())
        targets->SetDisengage(true);
}

void TutorialEngageModeHandler::OnTriggerEnter(engine::Collider&) { Engage(); }

// After a trigger entry this merely repeats SetDisengage(false).
void TutorialEngageModeHandler::OnDisable() { Engage(); }

void TutorialEngageModeHandler::Engage()
{
    if (SphereTargetDetection* targets = detection.Get())
        targets->SetDisengage(false);
}

} // namespace slowfire
