/*
 * Turns first and walks second, so the step already follows this frame's heading. Turning adds the
 * look axes directly, while walking is multiplied by the frame's time.
 */
#include "RangeWalker.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace slowfire {

void RangeWalker::Awake()
{
    eyes_ = transform().Find("Main Camera");
    yaw_ = transform().eulerAngles().y;
}

void RangeWalker::Update()
{
    const engine::Input* input = world().GetSystem<engine::Input>();
    if (!input)
        return;
    yaw_ += input->GetAxis("Mouse X") * turnDegreesPerUnit;
    pitch_ = engine::Mathf::Clamp(pitch_ - input->GetAxis("Mouse Y") * turnDegreesPerUnit, -maxPitch, maxPitch);
    transform().SetRotation(engine::Quaternion::Euler(0.0f, yaw_, 0.0f));
    // Only the eyes tilt; the body's forward stays level, so looking up or down does not slow the
    // walk or lift the player.
    if (eyes_)
        eyes_->SetLocalRotation(engine::Quaternion::Euler(pitch_, 0.0f, 0.0f));

    engine::Vector3 step = transform().forward() * input->GetAxis("Vertical") +
                           transform().right() * input->GetAxis("Horizontal");
    // Two full axes add up to a length of 1.41, which would make diagonals faster. Shorter steps
    // are kept, so a half-pushed stick walks at half speed.
    if (step.sqrMagnitude() > 1.0f)
        step = step.normalized();
    engine::Vector3 position = transform().position() + step * (moveSpeed * time().deltaTime);
    // Each axis is limited by itself, so a player pushing into a wall at an angle slides along it.
    position.x = engine::Mathf::Clamp(position.x, -boundsHalfWidth, boundsHalfWidth);
    position.z = engine::Mathf::Clamp(position.z, boundsNear, boundsFar);
    transform().SetPosition(position);
}

} // namespace slowfire
