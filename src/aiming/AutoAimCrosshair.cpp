/*
 * Places two crosshairs over the held targets, turns the hands towards them, and raises events
 * saying what is targeted and whether it is in sight. Target lists arrive through the events
 * subscribed to in Awake and are copied into focusedTargets. Update reads that copy every frame,
 * while a sight test on a timer begun in Start removes targets that no longer exist. Between two
 * tests a handle may be empty, so the placing methods check each one.
 */
#include "aiming/AutoAimCrosshair.h"

#include "aiming/AimAtCrosshair.h"
#include "aiming/SphereTargetDetection.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "player/TouchInputManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace slowfire {

namespace {

constexpr float kFirstSightTest = 0.5f; // scaled seconds after the first frame
constexpr float kSightTestRate = 0.1f;  // scaled seconds between sight tests
// Squared, so it stands for a distance of 0.00001.
constexpr float kAtRest = 1e-10f;       // squared distance of a crosshair that sits at rest
constexpr size_t kMaxTargets = 2;

} // namespace

void AutoAimCrosshair::Awake()
{
    // When the claim is refused, nothing below is subscribed and 'current' is left as it was.
    if (!ClaimInstance())
        return;
    *current = this;
    enemyLayerIndex = enemyLayer.empty() ? -1 : engine::LayerMask::NameToLayer(enemyLayer);
    focusedTargets.reserve(kMaxTargets);
    lifetime_.Add(SphereTargetDetection::AcquireTarget, this, &AutoAimCrosshair::AcquireTarget);
    lifetime_.Add(SphereTargetDetection::OnDisengage, this, &AutoAimCrosshair::OnDisengage);
    lifetime_.Add(TouchInputManager::ChangeLockState, this, &AutoAimCrosshair::ChangeLockState);
    lifetime_.Add(WeaponManager::OnWeaponSwap, this, &AutoAimCrosshair::OnSwap);
    lifetime_.Add(Weapon::CanFireAtTarget, this, &AutoAimCrosshair::CanFireAtTarget);
}

void AutoAimCrosshair::Start()
{
    // The starting width is later the lower bound for both width and height, so it is read before
    // any target is placed.
    if (const engine::RectTransform* rect = crosshairRect.Get())
        defaultSpread = rect->sizeDelta.x;
    InvokeRepeating(&AutoAimCrosshair::CheckForTargetInSight, kFirstSightTest, kSightTestRate);
}

void AutoAimCrosshair::AcquireTarget(const TargetList* pTransform, bool isEnemy)
{
    // Set before the early return below, because InSight reads it and a list already held may come
    // again with another kind.
    targetIsEnemy = isEnemy;
    if (!pTransform) {
        focusedTargets.clear();
        // Forgetting the address lets the same list be taken again later instead of being passed
        // over as already held.
        heldList_ = nullptr;
        TargetAquired.Raise(focusedTargets);
        crosshairAimPos.Raise(kNoTarget);
        return;
    }
    // The same list again only says what kind of target it holds.
    if (pTransform == heldList_)
        return;
    // The list is recognised by its address alone; the targets are copied, so later frames do not
    // read through this pointer.
    heldList_ = pTransform;
    focusedTargets.assign(pTransform->begin(), pTransform->end());
    TargetAquired.Raise(focusedTargets);
    if (const engine::GameObject* first = focusedTargets.empty() ? nullptr : focusedTargets.front().Get())
        RaiseCrosshairState(first->layer());
}

// Destructibles and training targets show no state of their own.
void AutoAimCrosshair::RaiseCrosshairState(int firstTargetLayer)
{
    if (firstTargetLayer == headLayer)
        crosshairAimPos.Raise(kHeadTargeted);
    else if (firstTargetLayer == enemyLayerIndex)
        crosshairAimPos.Raise(kBodyTargeted);
}

// Without this the guns would keep firing, and the camera turning, at a dropped target.
void AutoAimCrosshair::DropTargets()
{
    // Cleared before the events, so listeners are handed an empty list. TargetInSight is raised
    // here at once instead of waiting for the next timed test.
    focusedTargets.clear();
    heldList_ = nullptr;
    TargetAquired.Raise(focusedTargets);
    TargetInSight.Raise(false);
    crosshairAimPos.Raise(kNoTarget);
}

void AutoAimCrosshair::OnDisengage()
{
    DropTargets();
}

void AutoAimCrosshair::ChangeLockState(bool lockState)
{
    // Only unlocking drops targets; with none held it raises nothing.
    if (!lockState && !focusedTargets.empty())
        DropTargets();
}

void AutoAimCrosshair::OnSwap()
{
    // Raised again for the new weapon's sake, since AcquireTarget stays silent about a list it
    // already holds.
    if (!focusedTargets.empty())
        TargetAquired.Raise(focusedTargets);
}

bool AutoAimCrosshair::CanFireAtTarget(float maxAngle, int hand)
{
    // An index without a configured hand answers no. Otherwise the hand compares its present
    // forward with the target direction stored by its last Aim call.
    if (hand < 0 || static_cast<size_t>(hand) >= aimingHands.size())
        return false;
    AimAtCrosshair* aiming = aimingHands[static_cast<size_t>(hand)].Get();
    return aiming && aiming->TargetInFieldOfAction(maxAngle);
}

void AutoAimCrosshair::SetSpread(float value)
{
    // The value is added to both sides: 100 by 100 with 20 becomes 120 by 120. The bounds are
    // applied later, in Update, while a target is held.
    if (engine::RectTransform* rect = crosshairRect.Get())
        rect->sizeDelta += engine::Vector2(value, value);
}

void AutoAimCrosshair::Update()
{
    if (focusedTargets.empty()) {
        // Aiming at null turns each hand gradually back to its rest orientation, so this has to go
        // on every frame.
        for (size_t hand = 0; hand < aimingHands.size(); ++hand)
            AimHand(hand, nullptr);
        ReturnToRest();
        return;
    }
    const engine::Camera* camera = ViewCamera();
    if (!camera)
        return;
    // Targets beyond the second get no crosshair or hand.
    if (focusedTargets.size() >= kMaxTargets)
        PlaceOnTwoTargets(*camera);
    else
        PlaceOnOneTarget(*camera);
    ClampCrosshairSize();
}

void AutoAimCrosshair::PlaceOnTwoTargets(const engine::Camera& camera)
{
    engine::RectTransform* rects[kMaxTargets] = {crosshairRect.Get(), secondCrosshairRect.Get()};
    for (size_t i = 0; i < kMaxTargets; ++i) {
        // Target, crosshair and hand share an index. Once the sight test erases a lost target, the
        // one that remains moves to the front and PlaceOnOneTarget gives it both crosshairs and
        // both hands.
        if (engine::GameObject* target = focusedTargets[i].Get()) {
            PlaceOnTarget(camera, rects[i], *target);
            AimHand(i, target);
        } else {
            ReturnToRest(rects[i]);
        }
    }
}

void AutoAimCrosshair::PlaceOnOneTarget(const engine::Camera& camera)
{
    engine::GameObject* target = focusedTargets.front().Get();
    if (!target) {
        ReturnToRest();
        return;
    }
    PlaceOnTarget(camera, crosshairRect.Get(), *target);
    PlaceOnTarget(camera, secondCrosshairRect.Get(), *target);
    AimHand(0, target);
    AimHand(1, target);
}

void AutoAimCrosshair::PlaceOnTarget(const engine::Camera& camera, engine::RectTransform* rect,
                                     const engine::GameObject& target)
{
    if (!rect)
        return;
    const engine::Vector3 screenPoint = camera.WorldToScreenPoint(target.transform().position());
    rect->SetScreenPosition({screenPoint.x, screenPoint.y});
}

void AutoAimCrosshair::ReturnToRest()
{
    ReturnToRest(crosshairRect.Get());
    ReturnToRest(secondCrosshairRect.Get());
}

void AutoAimCrosshair::ReturnToRest(engine::RectTransform* rect)
{
    // The position is written only when the crosshair is away from rest, not on every idle frame.
    if (rect && !AtRest(*rect))
        rect->anchoredPosition = {crosshairPosition.x, crosshairPosition.y};
}

bool AutoAimCrosshair::AtRest(const engine::RectTransform& rect) const
{
    return (rect.anchoredPosition - engine::Vector2(crosshairPosition.x, crosshairPosition.y)).sqrMagnitude() < kAtRest;
}

// A hand that is not configured is never touched (one hand serves a single gun).
void AutoAimCrosshair::AimHand(size_t hand, engine::GameObject* target)
{
    if (hand >= aimingHands.size())
        return;
    if (AimAtCrosshair* aiming = aimingHands[hand].Get())
        aiming->Aim(target, false);
}

// Mathf::Clamp orders its bounds: a first crosshair wider than maxSpread still gets one size.
void AutoAimCrosshair::ClampCrosshairSize()
{
    engine::RectTransform* rect = crosshairRect.Get();
    if (!rect)
        return;
    // With a default of 100 and a maximum of 150, a width of 180 becomes 150 and one of 80 becomes
    // 100.
    rect->sizeDelta.x = engine::Mathf::Clamp(rect->sizeDelta.x, defaultSpread, maxSpread);
    rect->sizeDelta.y = engine::Mathf::Clamp(rect->sizeDelta.y, defaultSpread, maxSpread);
}

void AutoAimCrosshair::CheckForTargetInSight()
{
    // The loop below dereferences every handle, so empty ones must go first.
    std::erase_if(focusedTargets, [](const engine::Handle<engine::GameObject>& target) { return !target; });
    // The camera is looked up only when there is a target, so a missing one is not reported while
    // nothing is held.
    const engine::Camera* camera = focusedTargets.empty() ? nullptr : ViewCamera();
    if (!camera) {
        TargetInSight.Raise(false);
        return;
    }
    // From the last target to the first: the first target's answer is the one raised.
    bool inSight = false;
    // With a visible first target and a hidden second, the value goes false, then true, and true
    // is raised.
    for (auto it = focusedTargets.rbegin(); it != focusedTargets.rend(); ++it)
        inSight = InSight(*camera, **it);
    TargetInSight.Raise(inSight);
}

bool AutoAimCrosshair::InSight(const engine::Camera& camera, const engine::GameObject& target) const
{
    engine::RaycastHit hit;
    // Nothing between the camera and the target counts as in sight. A hit is judged by its layer,
    // not by which object it was, because the line may end on the target's own collider.
    if (!engine::Physics::Linecast(camera.transform().position(), target.transform().position(), hit, layerMask))
        return true;
    if (!targetIsEnemy)
        return hit.layer == destructibleLayer;
    return hit.layer != shieldLayer && hit.layer == enemyLayerIndex;
}

engine::Camera* AutoAimCrosshair::ViewCamera()
{
    engine::Camera* camera = mainCamera.Get();
    if (!camera && !reportedNoCamera_)
        engine::Debug::LogError("AutoAimCrosshair '" + gameObject().name() + "': no main camera");
    // Remembers the loss so the error is logged once and not every frame; finding a camera clears
    // it, and a later loss is reported again.
    reportedNoCamera_ = !camera;
    return camera;
}

} // namespace slowfire
