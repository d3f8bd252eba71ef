#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/physics/LayerMask.h"
#include "signals/SphereTargetDetectionSignals.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Collider;
class GameObject;
class Transform;
struct Vector3;
}

namespace slowfire {

class EnemyTarget;
class FloatVariable;

// Finds what the auto-aim locks onto. Every detectionRate scaled seconds it gathers the
// enemy colliders in a sphere round this object, keeps those inside the box round the
// screen centre that no obstacle hides, orders them by their angle to the view centre and
// publishes the best one or two through AcquireTarget; it shows the targeted enemies'
// health bars. A double tap suspends and resumes it. Also answers nearest-enemy queries.
// Cost per pass: one sphere overlap and one line cast per collider found.
class SphereTargetDetection : public engine::Component, public SphereTargetDetectionSignals {
public:
    using TargetList = slowfire::TargetList;

    static constexpr int kMaxColliders = 64; // colliders one sphere query reports

    float radius = 0.5f;                 // detection sphere, world units
    float threatDetectionRadius = 10.0f; // sphere of FindRemainingEnemy
    float detectionRate = 0.5f;          // scaled seconds between passes
    engine::LayerMask enemyLayer;            // in akimbo mode and for the nearest-enemy queries
    engine::LayerMask enemyBodyAndHeadLayer; // outside akimbo mode
    engine::LayerMask obstacleLayer;         // what hides a target
    int destructibleLayer = 0;               // skipped by the nearest-enemy queries
    std::string ragdollLayer; // layers that never collide with the detector's own layer
    std::string bulletLayer;
    FloatVariable* AutoAimEfficiency = nullptr; // scale of the on-screen acceptance box

    bool disengage = false; // detection is suspended

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("radius", radius);
        v.Field("threatDetectionRadius", threatDetectionRadius);
        v.Field("detectionRate", detectionRate);
        v.Field("enemyLayer", enemyLayer.value);
        v.Field("enemyBodyAndHeadLayer", enemyBodyAndHeadLayer.value);
        v.Field("obstacleLayer", obstacleLayer.value);
        v.Field("destructibleLayer", destructibleLayer);
        v.Field("ragdollLayer", ragdollLayer);
        v.Field("bulletLayer", bulletLayer);
        v.Field("AutoAimEfficiency", AutoAimEfficiency);
        v.Field("disengage", disengage);
    }

    void Awake() override;
    void Start() override;

    // One detection pass (run as a repeating delayed call).
    void DetectInRadius();
    // Double tap: drops the targets and suspends detection, or resumes it.
    void DisengageEnemy();
    void EnableDoubleTap();
    void DisableDoubleTap();
    // Suspends detection and drops the targets.
    void DisengageLockOn();
    void ReEngage() { disengage = false; }
    void SetDisengage(bool state) { disengage = state; }

    // The nearest enemy round the detector that no obstacle hides (within radius), or the
    // nearest at all (within threatDetectionRadius); destructibles never count. Null if none.
    engine::Transform* GetClosest();
    engine::Transform* FindRemainingEnemy();

    // The published targets, at most two, the most central first.
    const TargetList& currentTargets() const { return targetLists_[published_]; }
    // Enemies whose health bar is shown, by slot.
    const std::vector<engine::Handle<EnemyTarget>>& targetedEnemies() const { return targetedEnemies_; }

    // Whether a screen point lies in the acceptance box round the centre of a screen of
    // width x height pixels, whose half sides are efficiency x a sixth of the screen.
    static bool InCentreBox(const engine::Vector3& screenPoint, int width, int height, float efficiency);
    // The cosine of the angle between the camera's forward and the direction to 'point':
    // 1 dead centre. A point at the camera itself shows at the centre, so it counts as 1.
    static float ViewAngleKey(const engine::Transform& camera, const engine::Vector3& point);


private:
    struct Candidate {
        engine::Collider* collider;
        float key;
    };

    bool IsInView(const engine::Camera& camera, const engine::Transform& target) const;
    // Fills 'targets' with the one or two best candidates of the last query.
    void GetClosestWithConditions(const engine::Camera& camera, int found, TargetList& targets);
    void PublishTargets(const TargetList& targets);
    void PublishNothing();
    void ClearTargets();
    void ScanTargetHealth();
    engine::Transform* Nearest(float sphereRadius, bool skipHidden);
    engine::Camera* MainCamera();
    void SwitchOffLayerCollision(const std::string& layerName) const;
    bool IsBehindWall(const engine::Vector3& eye, const engine::Transform& target) const;

    std::array<TargetList, 2> targetLists_; // alternated, so the list handed out last pass stays as it was
    int published_ = 0;
    std::array<engine::Collider*, kMaxColliders> detected_{};
    std::array<Candidate, kMaxColliders> candidates_{};
    std::vector<engine::Handle<EnemyTarget>> targetedEnemies_;
    bool reportedNoCamera_ = false;
    engine::Subscriptions doubleTap_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
