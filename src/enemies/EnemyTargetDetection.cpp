/*
 * Decides whether the enemy sees the player, in two stages. Trigger callbacks keep a cheap
 * in-range flag and remember the player's collider; a search then checks the distance and tests
 * colliders on the target layers against the view cone and obstacles. Each search ends in one
 * event, visible or hidden, and a player hidden within range also makes the weapon controller
 * release its token.
 */
#include "enemies/EnemyTargetDetection.h"

#include "enemies/EnemyWeaponController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace slowfire {

namespace {

constexpr auto kIgnoreTriggers = engine::QueryTriggerInteraction::Ignore;

// The collider's centre is a local offset, so the transform has to carry it into the world.
engine::Vector3 CentreOf(const engine::Collider& collider)
{
    return collider.transform().TransformPoint(collider.center);
}

} // namespace

void EnemyTargetDetection::Awake()
{
    if (!controller)
        controller = GetComponentInParent<EnemyWeaponController>();
    visibleTargets.reserve(kMaxCandidates);
}

void EnemyTargetDetection::Start()
{
    // If no player is found here, the first trigger entry supplies it.
    if (engine::GameObject* player = world().FindGameObjectWithTag(playerTag))
        player_ = player;
    auto* sphere = GetComponent<engine::SphereCollider>();
    if (!sphere || !sphere->isTrigger) {
        engine::Debug::LogWarning("EnemyTargetDetection '" + gameObject().name() + "': no trigger sphere to sense the player");
        return;
    }
    sphere->radius = viewRadius;
    sphere->ApplyShapeChange();
}

// A held gun takes the player's tag too, but its collider is not the player's: counting it let
// a gun put away or dropped clear the range, or leave the aim point on the gun.
bool EnemyTargetDetection::IsPlayer(const engine::Collider& collider) const
{
    if (!targetMask.Contains(collider.gameObject().layer()))
        return false;
    // The tag may sit on the object that owns the rigidbody while the collider belongs to an
    // untagged child.
    const engine::Rigidbody* body = collider.attachedRigidbody();
    return collider.gameObject().CompareTag(playerTag) || (body && body->gameObject().CompareTag(playerTag));
}

void EnemyTargetDetection::OnTriggerEnter(engine::Collider& other)
{
    if (!IsPlayer(other))
        return;
    isPlayerInRange = true;
    playerCollider_ = &other;
    if (!player_)
        player_ = &other.gameObject();
}

void EnemyTargetDetection::OnTriggerExit(engine::Collider& other)
{
    if (IsPlayer(other))
        isPlayerInRange = false;
}

engine::GameObject* EnemyTargetDetection::FindVisibleTarget(bool& isDetecting)
{
    // Cleared before the range test, so a search that sees nothing leaves no old target behind.
    visibleTargets.clear();
    if (!PlayerInRange()) {
        OnPlayerHidden.Raise();
        isDetecting = false;
        return nullptr;
    }
    isDetecting = true;
    const engine::Vector3 eye = ScanOrigin();
    // The sphere is centred on this object, while the sight lines start at the eye.
    const int found = engine::Physics::OverlapSphere(transform().position(), viewRadius, candidates_, targetMask, kIgnoreTriggers);
    for (int i = 0; i < found; ++i) {
        const engine::Vector3 point = CentreOf(*candidates_[static_cast<size_t>(i)]);
        // The cone is tested first, so a candidate outside it costs no line cast. The first one to
        // pass ends the search, and visibleTargets holds at most one entry.
        if (!InViewCone(point) || engine::Physics::Linecast(eye, point, obstacleMask, kIgnoreTriggers))
            continue;
        engine::GameObject* seen = &candidates_[static_cast<size_t>(i)]->gameObject();
        visibleTargets.push_back(seen);
        OnPlayerVisible.Raise();
        return seen;
    }
    ReportHidden();
    return nullptr;
}

// The trigger hears of a player leaving only at the next physics step; a player already
// beyond the radius is out of range, not hidden.
bool EnemyTargetDetection::PlayerInRange() const
{
    // Squared lengths save a root, and the edge counts as inside: at radius 20, an offset of 12
    // and 16 metres gives 400 against 400.
    return isPlayerInRange && (PlayerAimPoint() - transform().position()).sqrMagnitude() <= viewRadius * viewRadius;
}

void EnemyTargetDetection::ReportHidden()
{
    OnPlayerHidden.Raise();
    if (EnemyWeaponController* weapon = controller.Get())
        weapon->ReleaseToken();
}

bool EnemyTargetDetection::InViewCone(const engine::Vector3& point) const
{
    const engine::Vector3 toPoint = point - ScanOrigin();
    // Half the angle lies on either side of forward: 90 degrees allows less than 45 each way.
    return engine::Vector3::Angle(transform().forward(), toPoint) < viewAngle * 0.5f;
}

engine::Vector3 EnemyTargetDetection::ScanOrigin() const
{
    if (const engine::GameObject* origin = targetScanOrigin.Get())
        return origin->transform().position();
    const EnemyWeaponController* weapon = controller.Get();
    const engine::GameObject* eye = weapon ? weapon->weaponOrigin.Get() : nullptr;
    return eye ? eye->transform().position() : transform().position();
}

engine::Vector3 EnemyTargetDetection::PlayerAimPoint() const
{
    // The collider is known only after a trigger entry; until then the player's own position
    // serves. With no player at all this object's position comes back, a distance of zero, which
    // is why PlayerInRange also needs the flag.
    if (const engine::Collider* collider = playerCollider_.Get())
        return CentreOf(*collider);
    const engine::GameObject* target = player_.Get();
    return target ? target->transform().position() : transform().position();
}

} // namespace slowfire
