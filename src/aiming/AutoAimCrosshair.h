#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "signals/AutoAimCrosshairSignals.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}

namespace slowfire {

class AimAtCrosshair;

// The on-screen auto-aim. It takes the targets found by detection, puts one crosshair on
// each (both on a single target) every frame, makes the hands aim at them, and tests ten
// times a second (scaled time) whether the first target can be hit from the camera. It tells
// the guns the targets (TargetAquired), whether they are in sight (TargetInSight) and the
// crosshair animation what is targeted (crosshairAimPos); and it answers, for the gun that
// asks, whether its hand points at the target (Weapon::CanFireAtTarget).
class AutoAimCrosshair : public SingleInstance<AutoAimCrosshair>, public AutoAimCrosshairSignals {
public:
    using TargetList = slowfire::TargetList;

    // Crosshair states of crosshairAimPos.
    static constexpr int kNoTarget = 0;
    static constexpr int kHeadTargeted = 1;
    static constexpr int kBodyTargeted = 2;

    engine::Vector3 crosshairPosition;        // rest anchored position of both crosshairs (x, y)
    engine::Handle<engine::Camera> mainCamera; // screen projection and the sight line
    engine::LayerMask layerMask;              // layers the sight line tests
    std::string enemyLayer;                   // name of the enemy body layer
    int destructibleLayer = 0;
    int headLayer = 0;
    int shieldLayer = 17;
    engine::Handle<engine::RectTransform> crosshairRect;       // the first crosshair
    engine::Handle<engine::RectTransform> secondCrosshairRect; // the second one, for akimbo
    float maxSpread = 50.0f;                                  // largest crosshair size
    std::vector<engine::Handle<AimAtCrosshair>> aimingHands;  // 0 aims at the first target, 1 the second
    float defaultSpread = 0.1f; // smallest crosshair size: the first crosshair's width on the first frame

    TargetList focusedTargets; // the targets shown, at most two
    bool targetIsEnemy = false; // enemies, rather than destructibles or training targets
    int enemyLayerIndex = -1;   // the layer named enemyLayer, found at creation

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("crosshairPosition", crosshairPosition);
        v.Field("mainCamera", mainCamera);
        v.Field("layerMask", layerMask.value);
        v.Field("enemyLayer", enemyLayer);
        v.Field("destructibleLayer", destructibleLayer);
        v.Field("headLayer", headLayer);
        v.Field("shieldLayer", shieldLayer);
        v.Field("crosshairRect", crosshairRect);
        v.Field("secondCrosshairRect", secondCrosshairRect);
        v.Field("maxSpread", maxSpread);
        v.Field("aimingHands", aimingHands);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    // From detection: the new targets (null: none) and whether the first is an enemy.
    void AcquireTarget(const TargetList* pTransform, bool isEnemy);
    // The sight test, run as a repeating delayed call.
    void CheckForTargetInSight();
    // Grows the first crosshair's width and height by 'value'.
    void SetSpread(float value);
    // The held gun changed: it learns the targets held.
    void OnSwap();
    // The lock was dropped (double tap) or lost: nothing is targeted any more.
    void OnDisengage();
    void ChangeLockState(bool lockState);
    // For the gun whose hand is 'hand' (0 main, 1 the second gun of an akimbo pair).
    bool CanFireAtTarget(float maxAngle, int hand);

private:
    void DropTargets();
    void RaiseCrosshairState(int first);
    void PlaceOnTwoTargets(const engine::Camera& camera);
    void PlaceOnOneTarget(const engine::Camera& camera);
    void ReturnToRest();
    void PlaceOnTarget(const engine::Camera& camera, engine::RectTransform* rect, const engine::GameObject& target);
    void ReturnToRest(engine::RectTransform* rect);
    bool AtRest(const engine::RectTransform& rect) const;
    void AimHand(size_t hand, engine::GameObject* target);
    void ClampCrosshairSize();
    bool InSight(const engine::Camera& camera, const engine::GameObject& target) const;
    engine::Camera* ViewCamera();

    const TargetList* heldList_ = nullptr; // the list object detection handed over last
    bool reportedNoCamera_ = false;
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
