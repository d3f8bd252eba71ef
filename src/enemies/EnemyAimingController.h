#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/data/EnumNames.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace slowfire {

class EnemyTargetDetection;
class EnemyWeaponController;

// Whether an enemy's first burst goes at a surface beside the player (a warning burst).
enum class AimingState { oneWarningBurst = 0, alternateWarningBurst = 1, onlyWarningBurst = 2, noWarningBurst = 3 };
ENGINE_ENUM_NAMES(AimingState, oneWarningBurst, alternateWarningBurst, onlyWarningBurst, noWarningBurst)

// On the enemy's weapon pivot: turns it towards the player it sees (or the warning point),
// within its own pitch and yaw bounds (past the yaw bounds the enemy's body turns after it),
// and raises OnFire trackingTime scaled seconds after the weapon lines up, and again every
// trackingTime while the player stays in sight.
class EnemyAimingController : public engine::Component {
public:
    float maxAimAngleX = 35.0f;  // degrees of pitch either way
    float minAimAngleY = 70.0f;  // degrees the pivot turns alone to the left
    float maxAimAngleY = 70.0f;  // and to the right
    float angleXToFire = 10.0f;  // pitch error (degrees) below which it is lined up
    float angleYToFire = 2.0f;   // yaw error (degrees) below which it is lined up
    float aimingSpeed = 5.0f;    // fraction of the remaining angle per second; 0 or less snaps
    float trackingTime = 0.25f;  // scaled seconds from lining up to the fire signal, and between signals
    AimingState aimState = AimingState::oneWarningBurst;
    engine::Handle<EnemyTargetDetection> enemyDetection;         // the controller's when unset
    engine::Handle<EnemyWeaponController> enemyWeaponController; // found in the parents when unset

    bool warningShotsFired = false;
    engine::Quaternion targetRotation;
    engine::Vector3 currentAngle; // local Euler degrees of the pivot
    engine::Vector3 targetAngle;
    bool canFireState = false; // lined up; cleared by every shot
    engine::Handle<engine::GameObject> targetTransform;
    bool hasTarget = false; // the sight reports the player
    float timer = 0.0f;
    bool startTimer = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("maxAimAngleX", maxAimAngleX);
        v.Field("minAimAngleY", minAimAngleY);
        v.Field("maxAimAngleY", maxAimAngleY);
        v.Field("angleXToFire", angleXToFire);
        v.Field("angleYToFire", angleYToFire);
        v.Field("aimingSpeed", aimingSpeed);
        v.Field("trackingTime", trackingTime);
        v.Field("aimState", aimState);
        v.Field("enemyDetection", enemyDetection);
        v.Field("enemyWeaponController", enemyWeaponController);
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Remembers the target; true while the weapon is lined up.
    bool CanFire(engine::GameObject* target);
    // Asks nothing of the pivot: the aim follows the sight by itself.
    bool SetWeaponAimingAngle(engine::GameObject* target);

    engine::Event<> OnFire; // lined up: the weapon may press its trigger

private:
    void Aim();
    bool UsesWarningPoint(const engine::Vector3& pivot) const;
    void SetTargetFrom(const engine::Vector3& aim);
    void TurnTowardsTarget();
    void ClampRotation();
    void TurnBodyAfterPivot();
    bool LinedUp() const;
    void SignalWhenLinedUp();
    void EndBurst();
    void Track();
    void Fire();
    void OnPlayerVisible() { hasTarget = true; }
    void OnPlayerHidden();
    void OnShoot() { canFireState = false; }

    bool burstEnded_ = false; // the end of the current burst was handled
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
