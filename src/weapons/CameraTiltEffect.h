#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
}

namespace slowfire {

class IntVariable;

// The camera's roll: a slight lean against a strafe, and in a dive a roll of up to
// diveMaxTiltAngle either way that looking sideways steers, eased back to level over
// diveRecoveryTime after it. Easing runs on real time, so it is the same in slow motion.
class CameraTiltEffect : public engine::Component {
public:
    std::string horizontalInputAxis = "Horizontal";
    std::string horizonMouseInputAxis = "Mouse X";
    engine::Handle<engine::GameObject> mainCam; // whose pitch and yaw are kept; this object when not set
    IntVariable* characterState = nullptr;      // the walker's state: 2 falling, 3 rising, 4 diving
    float maxCameraZTiltAngle = 0.75f;          // strafe roll, degrees
    float recoveryTime = 0.75f;                 // real seconds of a strafe ease
    float diveRecoveryTime = 4.0f;              // real seconds of the ease after a dive
    float diveMaxTiltAngle = 60.0f;             // degrees either way
    float diveAmmount = 0.5f;                   // 0 full left roll, 1 full right, 0.5 level
    float currentRotZ = 0.0f;                   // roll the ease heads for
    float timeElapsed = 0.0f;                   // real seconds into the ease
    float lerpDuration = 0.0f;
    bool lerping = false;
    bool fromDivePos = false;   // the camera was rolled by a dive
    bool fromDiveState = false; // the walker is in the air after a dive

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("horizontalInputAxis", horizontalInputAxis);
        v.Field("horizonMouseInputAxis", horizonMouseInputAxis);
        v.Field("mainCam", mainCam);
        v.Field("characterState", characterState);
        v.Field("maxCameraZTiltAngle", maxCameraZTiltAngle);
        v.Field("recoveryTime", recoveryTime);
        v.Field("diveRecoveryTime", diveRecoveryTime);
        v.Field("diveMaxTiltAngle", diveMaxTiltAngle);
    }

    void Update() override;

private:
    bool InDive();
    void DiveTilt(float lookInput);
    void StrafeTilt(float strafeInput);
    void Ease();
    engine::Transform& Cam() const;
    engine::Quaternion WithRoll(float roll) const;
};

} // namespace slowfire
