/*
 * Rolls the camera each frame, either straight from look input in a dive or by an ease towards a
 * strafe lean. Update picks the branch through InDive; a dive leaves fromDivePos set and
 * timeElapsed at zero, which Ease reads afterwards to recover from the roll. WithRoll takes pitch
 * and yaw from Cam and replaces only the roll.
 */
#include "weapons/CameraTiltEffect.h"

#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace slowfire {

namespace {

constexpr int kFalling = 2;
constexpr int kRising = 3;
constexpr int kDiving = 4;
constexpr float kLookInputPerFullRoll = 500.0f;
constexpr float kStrafeDeadZone = 0.1f;
constexpr float kSameRotationDot = 0.999999f;
constexpr float kLevel = 0.5f;

} // namespace

void CameraTiltEffect::Update()
{
    const engine::Input& input = engine::Input::Ensure(world());
    if (InDive()) {
        DiveTilt(input.GetAxisRaw(horizonMouseInputAxis));
        return;
    }
    StrafeTilt(input.GetAxisRaw(horizontalInputAxis));
    Ease();
}

// A dive, and the flight after it until the walker lands.
bool CameraTiltEffect::InDive()
{
    const int state = characterState ? characterState->RuntimeValue : 0;
    // Latched here and cleared by Ease once the recovery from the dive is complete.
    if (state == kDiving)
        fromDiveState = true;
    return state == kDiving || (fromDiveState && (state == kFalling || state == kRising));
}

// The ease after the dive starts from its beginning, so it takes its whole recovery time.
void CameraTiltEffect::DiveTilt(float lookInput)
{
    // A look input of 50 adds 0.1, moving level 0.5 to 0.6, which is 12 degrees of roll when the
    // limit is 60 either way.
    diveAmmount = engine::Mathf::Clamp01(diveAmmount + lookInput / kLookInputPerFullRoll);
    transform().SetLocalRotation(
        engine::Quaternion::Slerp(WithRoll(-diveMaxTiltAngle), WithRoll(diveMaxTiltAngle), diveAmmount));
    fromDivePos = true;
    timeElapsed = 0.0f;
}

void CameraTiltEffect::StrafeTilt(float strafeInput)
{
    // Releasing the strafe levels the target at once, even during an ease, while a new lean is
    // taken up only when no ease is running.
    if (std::fabs(strafeInput) < kStrafeDeadZone) {
        currentRotZ = 0.0f;
    } else if (!lerping) {
        currentRotZ = strafeInput > 0.0f ? -maxCameraZTiltAngle : maxCameraZTiltAngle;
        timeElapsed = 0.0f;
    }
}

void CameraTiltEffect::Ease()
{
    if (!lerping) {
        lerpDuration = fromDivePos ? diveRecoveryTime : recoveryTime;
        // Back to the middle, so that the next dive steers from level.
        diveAmmount = kLevel;
    }
    const engine::Quaternion target = WithRoll(currentRotZ);
    engine::Transform& cam = Cam();
    // The dot product of matching unit quaternions is near 1 or -1, as q and -q are the same
    // rotation, hence the absolute value. The time test also catches a zero duration before the
    // division below.
    if (timeElapsed >= lerpDuration || std::fabs(engine::Quaternion::Dot(cam.localRotation(), target)) > kSameRotationDot) {
        if (fromDivePos) {
            fromDivePos = false;
            fromDiveState = false;
        }
        lerping = false;
        cam.SetLocalRotation(target);
        return;
    }
    // Here lerpDuration > timeElapsed >= 0.
    const float share = engine::Mathf::Clamp01(timeElapsed / lerpDuration);
    // Starts from the current rotation rather than a stored one, so each frame closes a growing
    // share of the roll that remains.
    transform().SetLocalRotation(engine::Quaternion::Slerp(cam.localRotation(), target, share));
    timeElapsed += time().unscaledDeltaTime;
    lerping = true;
}

engine::Transform& CameraTiltEffect::Cam() const
{
    engine::GameObject* cam = mainCam.Get();
    return cam ? cam->transform() : transform();
}

engine::Quaternion CameraTiltEffect::WithRoll(float roll) const
{
    const engine::Vector3 euler = Cam().localEulerAngles();
    return engine::Quaternion::Euler(euler.x, euler.y, roll);
}

} // namespace slowfire
