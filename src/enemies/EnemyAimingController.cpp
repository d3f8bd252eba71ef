/*
 * Turns a pivot towards the player or a warning point and signals when firing may begin. While
 * there is a target, each Update chooses the aim point, turns and clamps the pivot, then tests the
 * alignment; the end of a burst and the tracking delay are handled with or without a target. The
 * steps share targetAngle, the local angles wanted, and currentAngle, the local angles reached, so
 * their order matters.
 */
#include "enemies/EnemyAimingController.h"

#include "aiming/EnemyAimingPointDetection.h"
#include "enemies/EnemyTargetDetection.h"
#include "enemies/EnemyTrigger.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace slowfire {

namespace {

constexpr float kWarningPointMinDistance = 5.0f; // metres; a nearer surface point is not used

// Without a parent, local and world rotation are the same, hence the identity.
engine::Quaternion ParentRotation(const engine::Transform& pivot)
{
    const engine::Transform* parent = pivot.parent();
    return parent ? parent->rotation() : engine::Quaternion::identity();
}

} // namespace

void EnemyAimingController::Awake()
{
    // The controller is resolved first because the detection falls back to the one it holds.
    // Handles already set are kept.
    if (!enemyWeaponController)
        enemyWeaponController = GetComponentInParent<EnemyWeaponController>();
    const EnemyWeaponController* controller = enemyWeaponController.Get();
    if (!enemyDetection && controller)
        enemyDetection = controller->targetDetection;
}

void EnemyAimingController::OnEnable()
{
    if (EnemyTargetDetection* sight = enemyDetection.Get()) {
        subs_.Add(*sight, sight->OnPlayerVisible, this, &EnemyAimingController::OnPlayerVisible);
        subs_.Add(*sight, sight->OnPlayerHidden, this, &EnemyAimingController::OnPlayerHidden);
    }
    const EnemyWeaponController* controller = enemyWeaponController.Get();
    if (EnemyTrigger* gun = controller ? controller->trigger() : nullptr)
        subs_.Add(*controller->triggerComponent(), gun->OnShoot, this, &EnemyAimingController::OnShoot);
}

void EnemyAimingController::Start() { currentAngle = transform().localEulerAngles(); }

void EnemyAimingController::Update()
{
    if (hasTarget)
        Aim();
    EndBurst();
    Track();
}

// Stores the target and reports the flag that Fire sets; asking does not start a burst.
bool EnemyAimingController::CanFire(engine::GameObject* target)
{
    targetTransform = target;
    return canFireState;
}

bool EnemyAimingController::SetWeaponAimingAngle(engine::GameObject*) { return true; }

void EnemyAimingController::Aim()
{
    const EnemyTargetDetection* sight = enemyDetection.Get();
    if (!sight || !sight->player())
        return;
    targetTransform = sight->player();
    const engine::Vector3 pivot = transform().position();
    const engine::Vector3 warningPoint = *EnemyAimingPointDetection::posToFire;
    SetTargetFrom((UsesWarningPoint(pivot) ? warningPoint : sight->PlayerAimPoint()) - pivot);
    TurnTowardsTarget();
    ClampRotation();
    // Read back because the clamp may have moved the pivot. Otherwise the alignment test and the
    // next turn would use angles the pivot does not have.
    currentAngle = transform().localEulerAngles();
    SignalWhenLinedUp();
}

bool EnemyAimingController::UsesWarningPoint(const engine::Vector3& pivot) const
{
    const engine::Vector3 point = *EnemyAimingPointDetection::posToFire;
    // A point at zero counts as no warning point, and one exactly at the minimum distance is
    // refused too.
    if (point == engine::Vector3::zero() || engine::Vector3::Distance(point, pivot) <= kWarningPointMinDistance)
        return false;
    // onlyWarningBurst ignores warningShotsFired; the one-burst and alternating policies use the
    // point only while that flag is false.
    return aimState == AimingState::onlyWarningBurst || (aimState != AimingState::noWarningBurst && !warningShotsFired);
}

void EnemyAimingController::SetTargetFrom(const engine::Vector3& aim)
{
    targetRotation = engine::Quaternion::LookRotation(aim, engine::Vector3::up());
    // Brought into the parent's space because it is applied as local angles: with the parent at
    // yaw 90 and the aim at yaw 120, the local yaw is 30.
    targetAngle = (engine::Quaternion::Inverse(ParentRotation(transform())) * targetRotation).eulerAngles();
}

void EnemyAimingController::TurnTowardsTarget()
{
    // A speed of zero or less means no smoothing: the pivot snaps to the target.
    if (aimingSpeed <= 0.0f) {
        transform().SetLocalEulerAngles(targetAngle);
        return;
    }
    // The clamp stops a long frame from overshooting: speed 5 over 0.5 seconds gives 2.5, cut to
    // 1, which is exactly the whole way.
    const float t = engine::Mathf::Clamp01(time().deltaTime * aimingSpeed);
    // Each axis takes the short way round: from 350 to 10 the difference is 20, not -340, so t =
    // 0.5 adds 10.
    for (int axis = 0; axis < 3; ++axis)
        currentAngle[axis] += t * engine::Mathf::DeltaAngle(currentAngle[axis], targetAngle[axis]);
    transform().SetLocalEulerAngles(currentAngle);
}

void EnemyAimingController::ClampRotation()
{
    const engine::Vector3 local = transform().localEulerAngles();
    // Wrapped to a signed angle to suit bounds on both sides of zero: 350 becomes -10.
    // minAimAngleY is a magnitude, so 45 allows yaw down to -45.
    const float yaw = engine::Mathf::WrapAngle(local.y);
    // Past its own yaw bounds the pivot would twist off the body: the body turns after it.
    if (yaw < -minAimAngleY || yaw > maxAimAngleY)
        TurnBodyAfterPivot();
    // Read again because turning the body may have replaced the pivot's angles.
    const engine::Vector3 turned = transform().localEulerAngles();
    const float pitch = engine::Mathf::WrapAngle(turned.x);
    if (std::fabs(pitch) > maxAimAngleX)
        transform().SetLocalEulerAngles({engine::Mathf::Clamp(pitch, -maxAimAngleX, maxAimAngleX), turned.y, turned.z});
}

void EnemyAimingController::TurnBodyAfterPivot()
{
    EnemyWeaponController* controller = enemyWeaponController.Get();
    engine::Transform* body = controller ? &controller->transform() : transform().parent();
    const EnemyTargetDetection* sight = enemyDetection.Get();
    if (!body || !sight)
        return;
    // The enemy's body turns, yaw only, so it stays upright whatever the pitch of the aim.
    body->SetRotation(engine::Quaternion::Euler(0.0f, transform().eulerAngles().y, 0.0f));
    // Turning the body can change the parent's rotation, which makes the old local target stale;
    // the new one is applied at once, without smoothing.
    SetTargetFrom(sight->PlayerAimPoint() - transform().position());
    transform().SetLocalEulerAngles(targetAngle);
}

// Roll is ignored. The target pitch is not clamped, so with a target of 60, a pitch limit of 40
// and angleXToFire 10, the remaining 20 degrees hold back the signal.
bool EnemyAimingController::LinedUp() const
{
    return std::fabs(engine::Mathf::DeltaAngle(currentAngle.x, targetAngle.x)) < angleXToFire &&
           std::fabs(engine::Mathf::DeltaAngle(currentAngle.y, targetAngle.y)) < angleYToFire;
}

void EnemyAimingController::SignalWhenLinedUp()
{
    if (canFireState || !LinedUp())
        return;
    // Once the delay is started, Track does not test the alignment again.
    if (trackingTime > 0.0f)
        startTimer = true;
    else
        Fire();
}

void EnemyAimingController::EndBurst()
{
    EnemyWeaponController* controller = enemyWeaponController.Get();
    // A shotMaxCount of zero or less means the burst has no end here.
    const bool ended = controller && controller->shotMaxCount > 0 && controller->shotCount >= controller->shotMaxCount;
    // Once per burst: the alternating policy would flip on every frame the count stays up.
    if (ended && !burstEnded_) {
        controller->ReleaseToken();
        // The alternating policy flips between warning and direct bursts; under the others the
        // flag stays set from the first finished burst until something clears it.
        warningShotsFired = aimState == AimingState::alternateWarningBurst ? !warningShotsFired : true;
    }
    burstEnded_ = ended;
}

void EnemyAimingController::Track()
{
    if (!startTimer)
        return;
    timer += time().deltaTime;
    if (timer < trackingTime)
        return;
    timer = 0.0f;
    Fire();
}

void EnemyAimingController::Fire()
{
    canFireState = true;
    OnFire.Raise();
}

// Losing sight cancels a running delay, so the next one counts from zero. Under oneWarningBurst
// the next sighting may open with a warning burst again, while the alternating policy keeps its
// turn.
void EnemyAimingController::OnPlayerHidden()
{
    hasTarget = false;
    timer = 0.0f;
    startTimer = false;
    if (aimState == AimingState::oneWarningBurst)
        warningShotsFired = false;
}

} // namespace slowfire
