#pragma once
#include "signals/SphereTargetDetectionSignals.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}

namespace slowfire {

class CameraMobileInput;

// The first-person camera rig: free look from the camera input, and while auto-aim holds a
// target a turn towards it at the lock-on speed. Both run on real time, so looking is as
// quick in slow motion. Raises OnCameraRot when the player turns the camera.
class FPCameraController : public engine::Component {
public:
    using TargetList = slowfire::TargetList;

    float currentXAngle = 0.0f; // pitch, degrees; positive looks down
    float currentYAngle = 0.0f; // yaw, degrees
    float upperVerticalLimit = 60.0f; // largest upward pitch, degrees
    float lowerVerticalLimit = 60.0f; // largest downward pitch, degrees
    float oldHorizontalInput = 0.0f;  // smoothed camera input
    float oldVerticalInput = 0.0f;
    float cameraSpeed = 250.0f; // degrees per second per unit of camera input
    bool smoothCameraRotation = false;
    float cameraSmoothingFactor = 25.0f; // per second
    engine::Vector3 facingDirection; // forward of the rig without pitch
    engine::Vector3 upwardsDirection;
    bool lockOnTarget = false; // auto-aim lock-on mode
    bool targetStatus = false; // the crosshair holds at least one target
    engine::Handle<engine::GameObject> target;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("upperVerticalLimit", upperVerticalLimit);
        v.Field("lowerVerticalLimit", lowerVerticalLimit);
        v.Field("cameraSpeed", cameraSpeed);
        v.Field("smoothCameraRotation", smoothCameraRotation);
        v.Field("cameraSmoothingFactor", cameraSmoothingFactor);
    }

    void Awake() override;
    void Update() override;

    void ChangeLockState(bool lockState) { lockOnTarget = lockState; }
    void ChangeTargetStatus(const TargetList& targets) { targetStatus = !targets.empty(); }
    void UpdateTargetTransform(const TargetList* targets, bool isEnemy);
    void RotateTowardPosition(const engine::Vector3& position, float lookSpeed);
    void RotateTowardDirection(const engine::Vector3& direction, float lookSpeed);
    // Sets both angles (degrees) and applies them.
    void SetRotationAngles(float xAngle, float yAngle);
    // Vertical field of view of the rig's camera, degrees; nothing without a camera.
    void SetFOV(float fieldOfView);

    float GetCurrentXAngle() const { return currentXAngle; }
    float GetCurrentYAngle() const { return currentYAngle; }
    engine::Vector3 GetFacingDirection() const { return facingDirection; }
    engine::Vector3 GetUpDirection() const { return upwardsDirection; }
    engine::Vector3 GetAimingDirection() const;
    engine::Vector3 GetStrafeDirection() const;

    static inline engine::Event<> OnCameraRot;

private:
    void RotateCamera(float horizontal, float vertical);
    void ClampPitch();
    void UpdateRotation();

    engine::Handle<engine::Camera> camera_;       // on the rig or its first below it
    engine::Handle<CameraMobileInput> cameraInput_; // on the same object
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
