#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector3.h"

namespace engine {
class Camera;
}

namespace slowfire {

class FOVHandler;

// The camera kick of every shot, on the placement between the look rig and the camera: it
// pitches up by the gun's kick and yaws a little to a random side while the camera's field
// of view widens. The kick rises twice as fast as it falls back and runs on real time, so
// it is the same in slow motion; a shot during a kick builds on it. Applied after all
// per-frame work.
class Recoiler : public SingleInstance<Recoiler> {
public:
    float landscapeFOV = 60.0f; // base field of view
    float defaultFOV = 0.0f;    // base field of view in use: landscapeFOV from creation
    engine::Handle<engine::Camera> FPVCamera; // the camera among its children, when not set
    engine::Handle<FOVHandler> fovHandler;    // the one on that camera, when not set
    engine::Vector3 recoilRotation;           // kick target, Euler degrees
    float recoilSpeed = 0.0f;                 // of the current kick
    float recoilTimer = 0.0f;                 // kick progress, 0 to 1 and beyond
    bool isRecoilling = false;                // the kick is rising
    float currentWeaponFOV = 90.0f;           // field of view of the held gun
    float targetFOV = 90.0f;                  // field of view at full kick

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("landscapeFOV", landscapeFOV);
        v.Field("FPVCamera", FPVCamera);
        v.Field("fovHandler", fovHandler);
    }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // One shot's kick: the pitch per shot (degrees), the kick speed, the widening and the
    // gun's own field of view, both in percent of the base field of view.
    void StartRecoil(float recoilPerShotParam, float recoilSpeedParam, float FOVAmmountParam, float currentFOVParam);
    // The screen turned: the base field of view is the landscape one either way.
    void ChangeFOV(bool onLandscape);

private:
    void AdvanceTimer(float realSeconds);
    void ApplyKick();

    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
