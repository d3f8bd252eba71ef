#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace slowfire {

// On a weapon-holding hand: turns the hand gradually towards the auto-aim target (on the
// weapon's frame time, which follows the time control), keeps it within a few degrees of its
// rest orientation, and says whether the target lies inside the firing cone.
class AimAtCrosshair : public engine::Component {
public:
    float aimSpeed = 0.5f;                     // turn progress per second of weapon time
    engine::Handle<engine::GameObject> parent; // rest orientation and up direction
    float maxAngleToFire = 0.5f;               // firing cone half-angle, degrees
    float maxAngleToAim = 0.5f;                // largest angle off the hand's forward it turns to
    float maxAngleToClampY = 0.5f;             // yaw limit, local degrees
    float maxDownAngleClamp = 0.5f;            // downward pitch limit, local degrees

    float lerpCoefficient = 0.0f; // progress of the current turn, 0 to 1
    engine::Quaternion wantedRotation;
    engine::Handle<engine::GameObject> targetPos;
    engine::Vector3 relativePos; // target position - hand position, from the last aim
    bool resetAimLerpCoeff = false; // the turn progress was reset for the return to rest

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("aimSpeed", aimSpeed);
        v.Field("parent", parent);
        v.Field("maxAngleToFire", maxAngleToFire);
        v.Field("maxAngleToAim", maxAngleToAim);
        v.Field("maxAngleToClampY", maxAngleToClampY);
        v.Field("maxDownAngleClamp", maxDownAngleClamp);
    }

    // The limits hold after everything else has turned the hand this frame.
    void LateUpdate() override;

    // Called every frame by the auto-aim crosshair: turn towards 'pTarget', or back to rest
    // without one or while it lies outside maxAngleToAim. 'isEnemy' is not read.
    void Aim(engine::GameObject* pTarget, bool isEnemy);
    // Whether the last aimed-at target lies within 'maxAngle' degrees of the hand's forward;
    // 0 means maxAngleToFire.
    bool TargetInFieldOfAction(float maxAngle) const;

private:
    void ReturnToRest();
    void TurnTowards(const engine::Quaternion& rotation);
    void ClampLocalRotation();
};

} // namespace slowfire
