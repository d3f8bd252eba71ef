/*
 * Finds what the player is aiming at and publishes up to two targets. A repeating call runs
 * DetectInRadius: it collects colliders in a sphere, keeps those in a box at the screen's centre
 * with no obstacle in between, sorts them by angle and raises AcquireTarget. Two target lists take
 * turns, one published while the other is filled. The disengage flag stops these passes, and
 * dropping the lock also clears the published list and hides the health bars. Separate queries
 * return the nearest enemy by distance and share the detection buffer.
 */
#include "aiming/SphereTargetDetection.h"

#include "core/FloatVariable.h"
#include "aiming/EnemyTarget.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/DoubleClick.h"
#include "weapons/WeaponManager.h"

#include <algorithm>

namespace slowfire {

namespace {

constexpr float kFirstPassDelay = 1.0f;   // scaled seconds after the first frame
constexpr float kFarthestThreat = 1000.0f; // a collider this far or farther is never the nearest
constexpr size_t kMaxTargets = 2;         // one per crosshair
constexpr int kScreenDivisions = 6;       // at efficiency 1 the box spans the middle third

// Stable ascending insertion sort, then reversed: the most central first and, among equal
// keys, the later one first. Insertion sort allocates nothing and the lists are short.
template <class T>
void SortMostCentralFirst(T* items, int count)
{
    // The keys 0.9, 0.99, 0.95 are sorted to 0.9, 0.95, 0.99, and the reversal puts 0.99 in front.
    for (int i = 1; i < count; ++i) {
        const T item = items[i];
        int j = i;
        for (; j > 0 && items[j - 1].key > item.key; --j)
            items[j] = items[j - 1];
        items[j] = item;
    }
    std::reverse(items, items + count);
}

} // namespace

void SphereTargetDetection::Awake()
{
    // No list grows past kMaxTargets, so reserving here spares the repeated passes an allocation.
    for (TargetList& list : targetLists_)
        list.reserve(kMaxTargets);
    targetedEnemies_.reserve(kMaxTargets);
    EnableDoubleTap();
}

void SphereTargetDetection::Start()
{
    SwitchOffLayerCollision(ragdollLayer);
    SwitchOffLayerCollision(bulletLayer);
    if (!AutoAimEfficiency)
        engine::Debug::LogWarning("SphereTargetDetection '" + gameObject().name() +
                                  "': no AutoAimEfficiency, the acceptance box spans the middle third");
    InvokeRepeating(&SphereTargetDetection::DetectInRadius, kFirstPassDelay, detectionRate);
}

void SphereTargetDetection::SwitchOffLayerCollision(const std::string& layerName) const
{
    if (layerName.empty())
        return;
    const int layer = engine::LayerMask::NameToLayer(layerName);
    // A name that matches no layer gives a negative index, which must not reach
    // IgnoreLayerCollision.
    if (layer >= 0)
        engine::Physics::IgnoreLayerCollision(gameObject().layer(), layer, true);
}

void SphereTargetDetection::DetectInRadius()
{
    // Whoever set the flag has already cleared the targets and told the listeners, so a skipped
    // pass raises nothing.
    if (disengage)
        return;
    engine::Camera* camera = MainCamera();
    if (!camera)
        return;
    const WeaponManager* hands = WeaponManager::Instance();
    const engine::LayerMask mask = hands && hands->InAkimboMode() ? enemyLayer : enemyBodyAndHeadLayer;
    const int found = engine::Physics::OverlapSphere(transform().position(), radius, detected_, mask);
    // The list not published is filled, so the previous targets stay intact for listeners holding
    // a pointer to them and for the comparison in PublishTargets.
    TargetList& targets = targetLists_[1 - published_];
    GetClosestWithConditions(*camera, found, targets);
    if (targets.empty())
        PublishNothing();
    else
        PublishTargets(targets);
}

engine::Camera* SphereTargetDetection::MainCamera()
{
    engine::Camera* camera = engine::Camera::main();
    if (!camera && !reportedNoCamera_)
        engine::Debug::LogError("SphereTargetDetection '" + gameObject().name() + "': no main camera");
    reportedNoCamera_ = !camera;
    return camera;
}

void SphereTargetDetection::GetClosestWithConditions(const engine::Camera& camera, int found, TargetList& targets)
{
    const engine::Vector3 eye = camera.transform().position();
    int kept = 0;
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = detected_[static_cast<size_t>(i)];
        const engine::Transform& placement = collider->transform();
        if (!IsInView(camera, placement) || IsBehindWall(eye, placement))
            continue;
        // The kept candidates are packed at the front, so kept never exceeds found and the sort
        // sees no gaps.
        candidates_[static_cast<size_t>(kept++)] = {collider, ViewAngleKey(camera.transform(), placement.position())};
    }
    SortMostCentralFirst(candidates_.data(), kept);
    targets.clear();
    // The targets are stored as game objects, so they no longer depend on detected_, which the
    // next query overwrites.
    for (int i = 0; i < std::min(kept, static_cast<int>(kMaxTargets)); ++i)
        targets.push_back(&candidates_[static_cast<size_t>(i)].collider->gameObject());
}

bool SphereTargetDetection::IsInView(const engine::Camera& camera, const engine::Transform& target) const
{
    const float efficiency = AutoAimEfficiency ? AutoAimEfficiency->RuntimeValue : 1.0f;
    return InCentreBox(camera.WorldToScreenPoint(target.position()), camera.pixelWidth(), camera.pixelHeight(),
                       efficiency);
}

bool SphereTargetDetection::IsBehindWall(const engine::Vector3& eye, const engine::Transform& target) const
{
    return engine::Physics::Linecast(eye, target.position(), obstacleLayer);
}

bool SphereTargetDetection::InCentreBox(const engine::Vector3& screenPoint, int width, int height, float efficiency)
{
    // A negative z means the point is behind the camera, where its projected x and y could still
    // fall inside the box.
    if (screenPoint.z < 0.0f)
        return false;
    // At 1920 by 1080 and efficiency 1 the half sizes are 320 and 180, so x from 640 to 1280 and y
    // from 360 to 720 pass, edges included. Efficiency 0.5 narrows x to 800 to 1120.
    const int halfWidth = engine::Mathf::RoundToInt(efficiency * static_cast<float>(width / kScreenDivisions));
    const int halfHeight = engine::Mathf::RoundToInt(efficiency * static_cast<float>(height / kScreenDivisions));
    const int centreX = width / 2;
    const int centreY = height / 2;
    return static_cast<float>(centreX - halfWidth) <= screenPoint.x &&
           screenPoint.x <= static_cast<float>(centreX + halfWidth) &&
           static_cast<float>(centreY - halfHeight) <= screenPoint.y &&
           screenPoint.y <= static_cast<float>(centreY + halfHeight);
}

float SphereTargetDetection::ViewAngleKey(const engine::Transform& camera, const engine::Vector3& point)
{
    const engine::Vector3 direction = (point - camera.position()).normalized();
    // A point at the camera itself has no direction and gets the highest key, as if it were dead
    // ahead.
    if (direction.sqrMagnitude() == 0.0f)
        return 1.0f;
    // This is the cosine of the angle off the view axis: 1 straight ahead, 0 at a right angle. A
    // larger key is therefore more central, which is why the sort is reversed.
    return engine::Vector3::Dot(direction, camera.forward());
}

// The first target decides whether the list is of enemies, on every pass: a destructible
// held for several passes keeps its sight test (and automatic fire) going. Health bars
// follow every change of the list, dropped or reordered targets included.
void SphereTargetDetection::PublishTargets(const TargetList& targets)
{
    // The comparison must come before the flip, while the previous pass's list is still the
    // current one.
    const bool changed = targets != currentTargets();
    published_ = 1 - published_;
    const engine::GameObject* first = targets.front().Get();
    const bool isEnemy = first && first->GetComponentInParent<EnemyTarget>();
    AcquireTarget.Raise(&targets, isEnemy);
    if (changed)
        ScanTargetHealth();
}

void SphereTargetDetection::PublishNothing()
{
    // Clearing comes before the scan, which then finds no targets and only hides the bars shown so
    // far.
    ClearTargets();
    AcquireTarget.Raise(nullptr, false);
    ScanTargetHealth();
}

void SphereTargetDetection::ClearTargets()
{
    targetLists_[static_cast<size_t>(published_)].clear();
}

void SphereTargetDetection::ScanTargetHealth()
{
    // Every old bar is hidden before a new one is shown, so an enemy that stays targeted but
    // changes place moves to its new slot.
    for (auto it = targetedEnemies_.rbegin(); it != targetedEnemies_.rend(); ++it)
        if (EnemyTarget* enemy = it->Get())
            enemy->NotTargteted();
    targetedEnemies_.clear();
    const TargetList& targets = currentTargets();
    for (size_t i = 0; i < targets.size(); ++i) {
        const engine::GameObject* target = targets[i].Get();
        if (!target || target == &gameObject())
            continue;
        EnemyTarget* enemy = target->GetComponentInParent<EnemyTarget>();
        // Two colliders of one enemy, such as head and body, give it a single bar in the slot of
        // the first.
        if (!enemy || std::find(targetedEnemies_.begin(), targetedEnemies_.end(), enemy) != targetedEnemies_.end())
            continue;
        targetedEnemies_.push_back(enemy);
        // The slot is the place in the target list, not a count of enemies: behind a destructible
        // in place 0, an enemy gets slot 1.
        enemy->Targeted(static_cast<int>(i));
    }
}

void SphereTargetDetection::DisengageEnemy()
{
    ClearTargets();
    // Each double tap flips the flag, so one stops detection and the next resumes it. Both drop
    // the targets held and raise OnDisengage.
    disengage = !disengage;
    OnDisengage.Raise();
    ScanTargetHealth();
}

void SphereTargetDetection::EnableDoubleTap()
{
    // Never twice: a second subscription would toggle twice per tap.
    doubleTap_.RemoveAll();
    doubleTap_.Add(DoubleClick::OnDoubleTap, this, &SphereTargetDetection::DisengageEnemy);
}

void SphereTargetDetection::DisableDoubleTap()
{
    doubleTap_.RemoveAll();
}

void SphereTargetDetection::DisengageLockOn()
{
    // The flag is set here, not flipped, so repeated calls leave detection off; a later double tap
    // turns it on again.
    disengage = true;
    ClearTargets();
    OnDisengage.Raise();
    ScanTargetHealth();
}

engine::Transform* SphereTargetDetection::GetClosest()
{
    return Nearest(radius, true);
}

engine::Transform* SphereTargetDetection::FindRemainingEnemy()
{
    return Nearest(threatDetectionRadius, false);
}

engine::Transform* SphereTargetDetection::Nearest(float sphereRadius, bool skipHidden)
{
    // The camera is fetched only when hidden enemies are to be skipped. Further down, a null
    // camera is what turns the wall test off.
    const engine::Camera* camera = skipHidden ? MainCamera() : nullptr;
    if (skipHidden && !camera)
        return nullptr;
    const engine::Vector3 centre = transform().position();
    // This overwrites detected_, so it must not run while GetClosestWithConditions is still
    // reading its results.
    const int found = engine::Physics::OverlapSphere(centre, sphereRadius, detected_, enemyLayer);
    float bestDistance = kFarthestThreat;
    engine::Transform* nearest = nullptr;
    for (int i = 0; i < found; ++i) {
        engine::Transform& placement = detected_[static_cast<size_t>(i)]->transform();
        // Destructibles are dropped by their layer, even when the query's mask lets them through.
        if (placement.gameObject().layer() == destructibleLayer)
            continue;
        if (camera && IsBehindWall(camera->transform().position(), placement))
            continue;
        const float distance = engine::Vector3::Distance(centre, placement.position());
        // The strict comparison keeps the first of two equally near enemies. With everything at
        // 1000 units or beyond, the result stays null.
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = &placement;
        }
    }
    return nearest;
}

} // namespace slowfire
