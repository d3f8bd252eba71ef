#include "weapons/WeaponSway.h"

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "player/CustomWalkerController.h"
#include "player/TouchInputManager.h"

#include <cmath>

namespace slowfire {

namespace {

constexpr float kFullCycle = 2.0f * engine::Mathf::PI;

} // namespace

void WeaponSway::Awake()
{
    if (!ClaimInstance())
        return;
    defaultPosition = transform().localPosition();
}

void WeaponSway::Start()
{
    amount = defaultAmount;
    maxAmount = defaultMaxAmount;
    weaponBobbingSpeed = weaponDefaultBobbingSpeed;
    def = transform().localRotation();
    lifetime_.Add(CustomWalkerController::OnWalkingChange, this, &WeaponSway::WalkingChanged);
}

float WeaponSway::SwayAngle(float lookInput) const
{
    const float angle = lookInput * amount;
    return std::fabs(angle) < deadZone ? 0.0f : angle;
}

// The sway turns the rest pose, whatever it is: composed with it, not added to its parts.
void WeaponSway::Update()
{
    factor = {SwayAngle(TouchInputManager::Vertical), SwayAngle(TouchInputManager::Horizontal), 0.0f};
    if (Paused)
        return;
    if (factor.x != 0.0f || factor.y != 0.0f)
        coefficient = 0.0f;
    factor.x = engine::Mathf::Clamp(factor.x, -maxAmount, maxAmount);
    factor.y = engine::Mathf::Clamp(factor.y, -maxAmount, maxAmount);
    const engine::Quaternion target = def * engine::Quaternion::Euler(factor);
    coefficient = engine::Mathf::Clamp01(coefficient + time().deltaTime * smooth);
    transform().SetLocalRotation(engine::Quaternion::Slerp(transform().localRotation(), target, coefficient));
}

// A height from the rest position along the parent's up, set rather than added: no drift,
// whatever the camera's pitch. The phase follows the scaled clock.
void WeaponSway::LateUpdate()
{
    bobPhase_ = std::fmod(bobPhase_ + kFullCycle * weaponBobbingSpeed * time().deltaTime, kFullCycle);
    transform().SetLocalPosition(defaultPosition + engine::Vector3::up() * (weaponBobbing * std::sin(bobPhase_)));
}

// The bob starts again from the rest position at its new speed.
void WeaponSway::Walking(bool pWalking, float pCoefficient)
{
    weaponBobbingSpeed = pWalking ? weaponWalkingBobbingSpeed : weaponDefaultBobbingSpeed;
    bobPhase_ = 0.0f;
    transform().SetLocalPosition(defaultPosition);
    coefficient = engine::Mathf::Clamp01(pCoefficient);
}

} // namespace slowfire
