/*
 * Keeps the view as two angles of its own and writes them out each frame, yaw to the body and
 * pitch to the eyes, so the body stays upright however far the player looks up or down.
 */
#include "RangeLook.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace slowfire {

void RangeLook::Awake()
{
    eyes_ = transform().Find("Main Camera");
    // Starting from the body's present heading keeps the first Update from snapping it round to
    // zero.
    yaw_ = transform().eulerAngles().y;
}

void RangeLook::Update()
{
    const engine::Input* input = world().GetSystem<engine::Input>();
    if (!input)
        return;
    yaw_ += input->GetAxis("Mouse X") * degreesPerUnit;
    // The clamped value is what is stored, so excess is dropped: from -65, a "Mouse Y" of 10 stops
    // at -70, and moving back responds at once.
    pitch_ = engine::Mathf::Clamp(pitch_ - input->GetAxis("Mouse Y") * degreesPerUnit, -maxPitch, maxPitch);
    transform().SetRotation(engine::Quaternion::Euler(0.0f, yaw_, 0.0f));
    if (eyes_)
        eyes_->SetLocalRotation(engine::Quaternion::Euler(pitch_, 0.0f, 0.0f));
}

} // namespace slowfire
