#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace slowfire {

class EnemyWeaponController;

// The enemy's sight: a trigger sphere of viewRadius on its object tells whether the player is
// near; a search then looks for the player inside the view cone with a clear line from the
// eye. It raises OnPlayerVisible or OnPlayerHidden on every search. Cost of a search: one
// overlap query and a line cast per candidate.
class EnemyTargetDetection : public engine::Component {
public:
    float viewRadius = 20.0f; // metres; also the trigger sphere's radius
    float viewAngle = 90.0f;  // degrees, the whole field of view
    engine::LayerMask targetMask;
    engine::LayerMask obstacleMask;
    std::string playerTag = "Player";
    engine::Handle<EnemyWeaponController> controller;    // the one on this object or a parent when unset
    engine::Handle<engine::GameObject> targetScanOrigin; // the controller's weaponOrigin when unset

    std::vector<engine::Handle<engine::GameObject>> visibleTargets; // seen by the last search
    bool isPlayerInRange = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("viewRadius", viewRadius);
        v.Field("viewAngle", viewAngle);
        v.Field("targetMask", targetMask.value);
        v.Field("obstacleMask", obstacleMask.value);
        v.Field("playerTag", playerTag);
        v.Field("controller", controller);
        v.Field("targetScanOrigin", targetScanOrigin);
    }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The player seen inside the cone, or null. 'isDetecting' comes back false only when the
    // player is outside the sphere; a player hidden inside it releases the attack token.
    engine::GameObject* FindVisibleTarget(bool& isDetecting);

    // The player (the object tagged playerTag), wherever it is; null when there is none.
    engine::GameObject* player() const { return player_.Get(); }
    // Where to look and shoot at the player: the middle of its collider.
    engine::Vector3 PlayerAimPoint() const;
    // The eye the sight lines start from.
    engine::Vector3 ScanOrigin() const;

    engine::Event<> OnPlayerVisible;
    engine::Event<> OnPlayerHidden;

private:
    static constexpr int kMaxCandidates = 16;

    bool IsPlayer(const engine::Collider& collider) const;
    bool PlayerInRange() const;
    bool InViewCone(const engine::Vector3& point) const;
    void ReportHidden();

    engine::Handle<engine::GameObject> player_;
    engine::Handle<engine::Collider> playerCollider_;
    std::array<engine::Collider*, kMaxCandidates> candidates_{};
};

} // namespace slowfire
