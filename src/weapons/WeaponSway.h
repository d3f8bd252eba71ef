#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// The gun's sway with the look input, and its slow bob, on a placement of the gun holder:
// a turn of the view leans the gun by a few degrees from its rest rotation, easing there at
// a growing rate; the bob lifts it along its parent's up by weaponBobbing times a sine of
// the game clock, at its walking speed while the walker walks. Sway every frame, bob after
// all per-frame work.
class WeaponSway : public SingleInstance<WeaponSway> {
public:
    float deadZone = 0.5f;         // smallest sway angle that counts; keep it below maxAmount
    float defaultAmount = 0.02f;   // sway degrees per unit of look input
    float defaultMaxAmount = 0.03f; // largest sway, degrees
    float amount = 0.0f;           // in use: the defaults from the first frame
    float maxAmount = 0.0f;
    float aimAmount = 0.02f;       // alternatives for aiming
    float aimMaxAmount = 0.03f;
    float smooth = 3.0f;           // growth of the easing factor per second
    float weaponBobbing = 0.0f;    // bob height
    float weaponDefaultBobbingSpeed = 0.025f; // cycles per second, standing
    float weaponWalkingBobbingSpeed = 0.025f; // and walking
    float weaponBobbingSpeed = 0.0f;          // in use: the standing speed from the first frame
    engine::Vector3 defaultPosition;          // rest position, at creation
    engine::Quaternion def;                   // rest rotation, on the first frame
    engine::Vector3 factor;                   // this frame's sway angles
    float coefficient = 0.0f;                 // easing factor towards the sway, 0 to 1
    bool Paused = false;                      // the sway is frozen

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("deadZone", deadZone);
        v.Field("defaultAmount", defaultAmount);
        v.Field("defaultMaxAmount", defaultMaxAmount);
        v.Field("aimAmount", aimAmount);
        v.Field("aimMaxAmount", aimMaxAmount);
        v.Field("smooth", smooth);
        v.Field("weaponBobbing", weaponBobbing);
        v.Field("weaponDefaultBobbingSpeed", weaponDefaultBobbingSpeed);
        v.Field("weaponWalkingBobbingSpeed", weaponWalkingBobbingSpeed);
        v.Field("Paused", Paused);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Walking starts or stops: the bob's speed follows, the gun goes back to rest and the
    // sway's easing restarts from 'pCoefficient'.
    void Walking(bool pWalking, float pCoefficient);

private:
    float SwayAngle(float lookInput) const;
    void WalkingChanged(bool walking) { Walking(walking, 0.0f); }

    float bobPhase_ = 0.0f; // radians, 0 to 2 pi
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
