/*
 * Turns a HUD arrow towards a stored world position every frame. The bearing is positive to the
 * right and is negated for the screen, so a hit 90 degrees to the right sets a rotation of -90.
 */
#include "aiming/IncomingDamageArrow.h"

#include "aiming/Bearing.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace slowfire {

namespace {

constexpr float kNoOrigin = 1e-10f; // squared length

} // namespace

void IncomingDamageArrow::Update()
{
    const engine::GameObject* camera = cameraTransform.Get();
    engine::RectTransform* rect = currentTransform.Get();
    if (hitOrigin.sqrMagnitude() < kNoOrigin || !camera || !rect)
        return;
    rect->rotation = -Bearing(camera->transform(), hitOrigin);
}

} // namespace slowfire
