/*
 * Turns each shot into a camera kick. StartRecoil stores a target rotation and a widened field of
 * view and marks the kick as rising. LateUpdate then moves recoilTimer up and back down and
 * applies both targets in proportion to it. Awake must have set defaultFOV before a shot, because
 * the fields of view are percentages of it.
 */
#include "weapons/Recoiler.h"

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "ui/UIManager.h"
#include "weapons/FOVHandler.h"

namespace slowfire {

namespace {

constexpr float kPercent = 100.0f;
constexpr float kYawShareOfPitch = 0.5f; // the yaw is drawn from plus or minus half the pitch
constexpr float kRiseFactor = 2.0f;      // the kick rises twice as fast as it falls

} // namespace

void Recoiler::Awake()
{
    if (!ClaimInstance())
        return;
    defaultFOV = landscapeFOV;
    if (!FPVCamera)
        FPVCamera = GetComponentInChildren<engine::Camera>(true);
    if (!fovHandler && FPVCamera)
        fovHandler = FPVCamera->GetComponent<FOVHandler>();
}

void Recoiler::Start()
{
    lifetime_.Add(UIManager::OnOrientationChange, this, &Recoiler::ChangeFOV);
}

void Recoiler::StartRecoil(float recoilPerShotParam, float recoilSpeedParam, float FOVAmmountParam,
                           float currentFOVParam)
{
    recoilSpeed = recoilSpeedParam;
    const float yawSpread = kYawShareOfPitch * recoilPerShotParam;
    recoilRotation = {-recoilPerShotParam, world().random.Range(-yawSpread, yawSpread), 0.0f};
    currentWeaponFOV = defaultFOV * currentFOVParam / kPercent;
    // With defaultFOV 60, a gun at 90 percent and a widening of 5 percent go from 54 to 57
    // degrees.
    targetFOV = currentWeaponFOV + defaultFOV * FOVAmmountParam / kPercent;
    isRecoilling = true;
}

void Recoiler::LateUpdate()
{
    // The frame that brings the timer to zero or below still applies the kick, which puts the
    // rotation and view exactly at rest.
    if (recoilTimer <= 0.0f && !isRecoilling)
        return;
    AdvanceTimer(time().unscaledDeltaTime);
    ApplyKick();
}

void Recoiler::AdvanceTimer(float realSeconds)
{
    if (isRecoilling) {
        // At recoilSpeed 5 the rise takes about 0.1 real seconds and the fall about 0.2.
        recoilTimer += kRiseFactor * realSeconds * recoilSpeed;
        if (recoilTimer > 1.0f)
            isRecoilling = false;
    } else if (recoilTimer > 0.0f) {
        recoilTimer -= realSeconds * recoilSpeed;
    }
}

void Recoiler::ApplyKick()
{
    const float t = engine::Mathf::Clamp01(recoilTimer);
    transform().SetLocalEulerAngles(recoilRotation * t);
    if (currentWeaponFOV != 0.0f)
        if (engine::Camera* camera = FPVCamera.Get())
            camera->fieldOfView = engine::Mathf::Lerp(currentWeaponFOV, targetFOV, t);
}

void Recoiler::ChangeFOV(bool)
{
    defaultFOV = landscapeFOV;
    if (FOVHandler* handler = fovHandler.Get())
        handler->ResetFOV();
    if (engine::Camera* camera = FPVCamera.Get())
        camera->fieldOfView = defaultFOV;
}

} // namespace slowfire
