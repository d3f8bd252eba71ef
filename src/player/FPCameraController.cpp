/*
 * Pitch and yaw are kept as degrees, and the rig's local rotation is rebuilt from them after each
 * change. Update adds the player's input first, then a speed-limited turn toward the target when
 * lock-on mode, target status and a live target all hold. These three arrive through separate
 * signals subscribed in Awake. Turns that add to the angles clamp pitch before applying it, while
 * SetRotationAngles applies what it is given.
 */
#include "player/FPCameraController.h"

#include "signals/AutoAimCrosshairSignals.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "player/CameraMobileInput.h"
#include "player/TouchInputManager.h"

#include <cmath>

namespace slowfire {

namespace {

constexpr float kTurnReportThreshold = 0.1f;
constexpr float kShortestDirection = 1e-5f;

engine::Vector3 NormalizedOrZero(const engine::Vector3& v)
{
    return v.magnitude() > kShortestDirection ? v.normalized() : engine::Vector3::zero();
}

} // namespace

void FPCameraController::Awake()
{
    camera_ = GetComponentInChildren<engine::Camera>(true);
    cameraInput_ = GetComponent<CameraMobileInput>();
    if (!cameraInput_)
        engine::Debug::LogWarning("FPCameraController: no camera input is attached to '" + gameObject().name() + "'");
    const engine::Vector3 euler = transform().localEulerAngles();
    // Euler angles come in [0, 360): a rig authored 10 degrees up reads 350.
    currentXAngle = engine::Mathf::WrapAngle(euler.x);
    currentYAngle = euler.y;
    // Zero input adds no turn, but the call clamps the authored pitch and fills facingDirection
    // and upwardsDirection before the first Update.
    RotateCamera(0.0f, 0.0f);
    lifetime_.Add(TouchInputManager::ChangeLockState, this, &FPCameraController::ChangeLockState);
    lifetime_.Add(AutoAimCrosshairSignals::TargetAquired, this, &FPCameraController::ChangeTargetStatus);
    lifetime_.Add(SphereTargetDetectionSignals::AcquireTarget, this, &FPCameraController::UpdateTargetTransform);
}

void FPCameraController::Update()
{
    if (cameraInput_) {
        const float horizontal = cameraInput_->GetHorizontalCameraInput();
        const float vertical = cameraInput_->GetVerticalCameraInput();
        RotateCamera(horizontal, vertical);
        // Enemies re-aim whenever the view turns, whichever way.
        if (std::fabs(horizontal) > kTurnReportThreshold || std::fabs(vertical) > kTurnReportThreshold)
            OnCameraRot.Raise();
    }
    if (lockOnTarget && targetStatus && target)
        RotateTowardPosition(target->transform().position(), TouchInputManager::AutoAimSens);
}

void FPCameraController::UpdateTargetTransform(const TargetList* targets, bool)
{
    // An empty list or null first entry keeps the previous target; it is targetStatus that stops
    // the turn when the crosshair holds nothing.
    if (targets && !targets->empty() && targets->front())
        target = targets->front();
}

void FPCameraController::RotateTowardPosition(const engine::Vector3& position, float lookSpeed)
{
    RotateTowardDirection(position - transform().position(), lookSpeed);
}

void FPCameraController::RotateTowardDirection(const engine::Vector3& direction, float lookSpeed)
{
    engine::Vector3 wanted = NormalizedOrZero(direction);
    engine::Transform& rig = transform();
    // The stored angles are relative to the parent, so the wanted direction must be in the
    // parent's space too before it is compared with the local forward.
    if (const engine::Transform* parent = rig.parent())
        wanted = parent->InverseTransformDirection(wanted);
    const engine::Vector3 forward = rig.localRotation() * engine::Vector3::forward();

    const float pitchDifference = engine::Vector3::SignedAngle({0.0f, forward.y, 1.0f}, {0.0f, wanted.y, 1.0f},
                                                               engine::Vector3::right());
    const float yawDifference = engine::Vector3::SignedAngle({forward.x, 0.0f, forward.z}, {wanted.x, 0.0f, wanted.z},
                                                             engine::Vector3::up());
    engine::Vector2 difference{pitchDifference, yawDifference};
    const float length = difference.magnitude();
    // Already aligned; leaving here also keeps the scaling below from dividing by zero.
    if (length == 0.0f)
        return;
    const float maxTurn = lookSpeed * time().unscaledDeltaTime;
    // Pitch and yaw share one limit: at lookSpeed 90 and a 0.02 s frame it is 1.8 degrees, so a
    // difference of (3, 4), length 5, becomes (1.08, 1.44). A smaller difference is applied whole,
    // without overshoot.
    if (maxTurn < length)
        difference = difference / length * maxTurn;
    currentXAngle += difference.x;
    currentYAngle += difference.y;
    ClampPitch();
    UpdateRotation();
}

void FPCameraController::SetFOV(float fieldOfView)
{
    if (camera_)
        camera_->fieldOfView = fieldOfView;
}

void FPCameraController::SetRotationAngles(float xAngle, float yAngle)
{
    currentXAngle = xAngle;
    currentYAngle = yAngle;
    UpdateRotation();
}

engine::Vector3 FPCameraController::GetAimingDirection() const
{
    return transform().forward();
}

engine::Vector3 FPCameraController::GetStrafeDirection() const
{
    return transform().right();
}

void FPCameraController::RotateCamera(float horizontal, float vertical)
{
    if (smoothCameraRotation) {
        // The clamp stops a long frame from overshooting: at factor 25, 0.02 s closes half the gap
        // to the input and 0.04 s or more closes all of it.
        const float k = engine::Mathf::Clamp01(time().unscaledDeltaTime * cameraSmoothingFactor);
        oldHorizontalInput += (horizontal - oldHorizontalInput) * k;
        oldVerticalInput += (vertical - oldVerticalInput) * k;
    } else {
        oldHorizontalInput = horizontal;
        oldVerticalInput = vertical;
    }
    currentXAngle += oldVerticalInput * cameraSpeed * time().unscaledDeltaTime;
    currentYAngle += oldHorizontalInput * cameraSpeed * time().unscaledDeltaTime;
    ClampPitch();
    UpdateRotation();
}

void FPCameraController::ClampPitch()
{
    // Up is negative, hence the negated upper limit. The angle must already be wrapped: 350 would
    // clamp to 60 down instead of staying 10 up.
    currentXAngle = engine::Mathf::Clamp(currentXAngle, -upperVerticalLimit, lowerVerticalLimit);
}

void FPCameraController::UpdateRotation()
{
    engine::Transform& rig = transform();
    // Yaw alone is set first so the two directions are read without pitch; the full rotation must
    // come last or the rig would stay level.
    rig.SetLocalRotation(engine::Quaternion::Euler(0.0f, currentYAngle, 0.0f));
    facingDirection = rig.forward();
    upwardsDirection = rig.up();
    rig.SetLocalRotation(engine::Quaternion::Euler(currentXAngle, currentYAngle, 0.0f));
}

} // namespace slowfire
