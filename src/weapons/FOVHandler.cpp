/*
 * Moves the camera's field of view towards a percentage of the recoiler's base value. ChangeFOV
 * sets target and speed and starts a repeating step, which stops itself when close enough or when
 * the camera is gone.
 */
#include "weapons/FOVHandler.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "weapons/Recoiler.h"

#include <cmath>

namespace slowfire {

namespace {

constexpr float kPercent = 100.0f;
constexpr float kStepSeconds = 0.01f; // scaled seconds between two steps
constexpr float kCloseEnough = 0.1f;  // degrees

} // namespace

void FOVHandler::ChangeFOV(float targetFOVParam, float speedParam)
{
    const Recoiler* recoiler = Recoiler::Instance();
    if (!recoiler || !mainCamera) {
        engine::Debug::LogWarning("FOVHandler '" + gameObject().name() + "': no recoiler or camera, no change");
        return;
    }
    targetFOV = recoiler->defaultFOV * targetFOVParam / kPercent;
    speed = speedParam;
    // Drops the steps of an earlier change, so two series never run at once.
    CancelInvoke(&FOVHandler::StepTowardsTarget);
    InvokeRepeating(&FOVHandler::StepTowardsTarget, kStepSeconds, kStepSeconds);
}

// Only stops the stepping; the field of view stays where it is.
void FOVHandler::ResetFOV()
{
    CancelInvoke(&FOVHandler::StepTowardsTarget);
}

void FOVHandler::StepTowardsTarget()
{
    engine::Camera* camera = mainCamera.Get();
    if (!camera) {
        ResetFOV();
        return;
    }
    // From 90 towards 45 a share of 0.1 moves 4.5 degrees, to 85.5. The clamp keeps a long frame
    // from overshooting the target.
    const float share = engine::Mathf::Clamp01(time().deltaTime * speed);
    camera->fieldOfView += (targetFOV - camera->fieldOfView) * share;
    if (std::fabs(targetFOV - camera->fieldOfView) < kCloseEnough)
        ResetFOV();
}

} // namespace slowfire
