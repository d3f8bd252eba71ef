#include "aiming/AimAtCrosshair.h"

#include "platform/core/GameObject.h"
#include "time/TimeManager.h"

#include <cmath>

namespace slowfire {

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;

} // namespace

void AimAtCrosshair::LateUpdate()
{
    ClampLocalRotation();
}

void AimAtCrosshair::Aim(engine::GameObject* pTarget, bool)
{
    if (!pTarget) {
        targetPos.Reset();
        ReturnToRest();
        return;
    }
    if (targetPos != pTarget) {
        targetPos = pTarget;
        lerpCoefficient = 0.0f;
        resetAimLerpCoeff = false;
    }
    relativePos = pTarget->transform().position() - transform().position();
    // A hand left pointing off its target (held down and aside by the clamp after one that fell)
    // would fire into the floor: it heads back to rest, where a locked target is in reach.
    if (!TargetInFieldOfAction(maxAngleToAim)) {
        ReturnToRest();
        return;
    }
    resetAimLerpCoeff = false; // a later return starts its turn afresh
    const engine::GameObject* rest = parent.Get();
    const engine::Vector3 up = rest ? rest->transform().up() : engine::Vector3::up();
    TurnTowards(engine::Quaternion::LookRotation(relativePos, up));
}

// The turn progress starts again once for each return, so the hand goes back gradually.
void AimAtCrosshair::ReturnToRest()
{
    if (!resetAimLerpCoeff) {
        lerpCoefficient = 0.0f;
        resetAimLerpCoeff = true;
    }
    if (const engine::GameObject* rest = parent.Get())
        TurnTowards(rest->transform().rotation());
}

// A zero relativePos has no angle (Vector3::Angle gives 0): inside any cone of 0 or more.
bool AimAtCrosshair::TargetInFieldOfAction(float maxAngle) const
{
    const float cone = maxAngle == 0.0f ? maxAngleToFire : maxAngle;
    return engine::Vector3::Angle(relativePos, transform().forward()) <= cone;
}

// Quaternion::Lerp clamps its fraction at 1 and normalises, so a long turn lands exactly.
void AimAtCrosshair::TurnTowards(const engine::Quaternion& rotation)
{
    wantedRotation = rotation;
    lerpCoefficient += aimSpeed * TimeManager::weaponDeltaTime;
    transform().SetRotation(engine::Quaternion::Lerp(transform().rotation(), wantedRotation, lerpCoefficient));
}

// Local angles come in [0, 360): yaw stays within maxAngleToClampY of 0 either way; pitch
// may look up freely (above 180) but down only to maxDownAngleClamp.
void AimAtCrosshair::ClampLocalRotation()
{
    engine::Vector3 angles = transform().localEulerAngles();
    const engine::Vector3 before = angles;
    const bool yawInside = angles.y <= maxAngleToClampY || angles.y >= kFullTurn - maxAngleToClampY;
    if (!yawInside)
        angles.y = angles.y < kHalfTurn ? maxAngleToClampY : kFullTurn - maxAngleToClampY;
    if (angles.x > maxDownAngleClamp && angles.x <= kHalfTurn)
        angles.x = maxDownAngleClamp;
    if (angles.x != before.x || angles.y != before.y)
        transform().SetLocalEulerAngles(angles);
}

} // namespace slowfire
