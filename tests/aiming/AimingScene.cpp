/*
 * Builds the small worlds the aiming tests run in: a camera on a 1920 x 1080 screen, colliders on
 * named layers, and detection or auto-aim components wired to them. The constructor sets up
 * layers, screen and camera; the Add helpers then fill that same world, so targets, walls,
 * detector and crosshair share its physics. AtPixel and AtAngle turn places in the view into world
 * points for those targets. AcquireLog stands apart and records what AcquireTarget hands over
 * while it lives.
 */
#include "AimingScene.h"

#include "aiming/AimAtCrosshair.h"
#include "aiming/AutoAimCrosshair.h"
#include "enemies/EnemyHealth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Ray.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace aiming_tests {

using engine::GameObject;
using engine::Vector3;

AcquireLog::AcquireLog()
{
    // The event is static and outlives this log, so the handler is keyed by 'this' and the
    // destructor removes it; otherwise a later raise would call into a dead object.
    slowfire::SphereTargetDetection::AcquireTarget.Add(this, &AcquireLog::Record);
}

AcquireLog::~AcquireLog()
{
    slowfire::SphereTargetDetection::AcquireTarget.RemoveAll(this);
}

void AcquireLog::Record(const slowfire::SphereTargetDetection::TargetList* targets, bool isEnemy)
{
    // The list belongs to whoever raises the event, so it is copied. A null pointer is stored as
    // an empty list with hadList false, which keeps it apart from a real list that is empty.
    raises.push_back({targets ? *targets : slowfire::SphereTargetDetection::TargetList{}, targets != nullptr, isEnemy});
}

void NameAimingLayers()
{
    engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
    engine::LayerMask::SetLayerName(kHeadLayer, "Head");
    engine::LayerMask::SetLayerName(kDestructibleLayer, "Destructible");
    engine::LayerMask::SetLayerName(kWallLayer, "Wall");
    engine::LayerMask::SetLayerName(kShieldLayer, "Shield");
}

AimingScene::AimingScene()
{
    NameAimingLayers();
    efficiency.RuntimeValue = 1.0f;
    engine::Screen::Ensure(world).SetResolution(1920, 1080);
    GameObject* eye = world.CreateGameObject("Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<engine::Camera>();
}

// 'distance' is depth along the camera's forward axis, not the length of the ray. At the top edge
// of the 60 degree view the ray leans 30 degrees, the dot product is 0.866, and a depth of 10
// needs 11.55 along the ray.
Vector3 AimingScene::AtPixel(float x, float y, float distance) const
{
    const engine::Ray ray = camera->ScreenPointToRay({x, y, 0.0f});
    const Vector3 eye = camera->transform().position();
    // Along the ray until the depth is 'distance'.
    const float along = distance / Vector3::Dot(ray.direction, camera->transform().forward());
    return eye + ray.direction * along;
}

// Here 'distance' is the straight length from the world origin, unlike in AtPixel: 30 degrees at
// 10 gives (5, 0, 8.66). The camera's transform is not used, so the angle matches the view only
// while the camera stays at the origin facing +z.
Vector3 AimingScene::AtAngle(float degrees, float distance) const
{
    const float radians = degrees * 3.14159265f / 180.0f;
    return {distance * std::sin(radians), 0.0f, distance * std::cos(radians)};
}

GameObject* AimingScene::AddTarget(std::string_view name, const Vector3& position, int layer)
{
    GameObject* target = world.CreateGameObject(name);
    target->SetLayer(layer);
    target->transform().SetPosition(position);
    auto* sphere = target->AddComponent<engine::SphereCollider>();
    sphere->radius = 0.3f;
    sphere->ApplyShapeChange();
    return target;
}

GameObject* AimingScene::AddEnemy(std::string_view name, const Vector3& position)
{
    GameObject* enemy = AddTarget(name, position);
    enemy->AddComponent<slowfire::EnemyHealth>();
    return enemy;
}

engine::BoxCollider* AimingScene::AddWall(const Vector3& position, const Vector3& size, int layer)
{
    GameObject* wall = world.CreateGameObject("Wall");
    wall->SetLayer(layer);
    wall->transform().SetPosition(position);
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->ApplyShapeChange();
    return box;
}

slowfire::SphereTargetDetection* AimingScene::AddDetection()
{
    world.BeginBuild();
    GameObject* detector = world.CreateGameObject("Detector");
    auto* detection = detector->AddComponent<slowfire::SphereTargetDetection>();
    detection->radius = 30.0f;
    // Heads are in this mask but not in enemyLayer. Both are masks, while destructibleLayer is a
    // plain layer number. Shields are no obstacle here, although AddCrosshair's mask includes
    // them.
    detection->enemyBodyAndHeadLayer = engine::LayerMask::Of(kEnemyLayer) | engine::LayerMask::Of(kHeadLayer) |
                                       engine::LayerMask::Of(kDestructibleLayer);
    detection->enemyLayer = engine::LayerMask::Of(kEnemyLayer) | engine::LayerMask::Of(kDestructibleLayer);
    detection->obstacleLayer = engine::LayerMask::Of(kWallLayer);
    detection->destructibleLayer = kDestructibleLayer;
    detection->AutoAimEfficiency = &efficiency;
    world.EndBuild();
    return detection;
}

namespace {

engine::RectTransform* AddCrosshairImage(engine::World& world, GameObject& canvas, std::string_view name)
{
    GameObject* image = world.CreateGameObject(name);
    auto* rect = image->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {20.0f, 20.0f};
    rect->SetParent(canvas.GetComponent<engine::RectTransform>());
    image->AddComponent<engine::Image>();
    return rect;
}

} // namespace

// Index 0 is the right hand, and the order in 'hands' is the hand number the weapon events use.
// 'hands' is not cleared first, so a second call in one scene would also hand the earlier hands to
// the new crosshair.
slowfire::AutoAimCrosshair* AimingScene::AddCrosshair(int handCount)
{
    world.BeginBuild();
    GameObject* hud = world.CreateGameObject("HUD");
    hud->AddComponent<engine::RectTransform>();
    hud->AddComponent<engine::Canvas>()->referenceResolution = {1920.0f, 1080.0f};
    firstCrosshair = AddCrosshairImage(world, *hud, "Crosshair");
    secondCrosshair = AddCrosshairImage(world, *hud, "SecondCrosshair");
    for (int i = 0; i < handCount; ++i) {
        GameObject* hand = world.CreateGameObject(i == 0 ? "RightHand" : "LeftHand");
        hand->transform().SetParent(&camera->transform(), false);
        auto* aiming = hand->AddComponent<slowfire::AimAtCrosshair>();
        aiming->parent = &camera->gameObject();
        hands.push_back(aiming);
    }
    auto* crosshair = hud->AddComponent<slowfire::AutoAimCrosshair>();
    crosshair->mainCamera = camera;
    // Heads are left out of this mask; they are known to the crosshair only through headLayer. The
    // enemy layer goes in as text, which must equal the name set in NameAimingLayers.
    crosshair->layerMask = engine::LayerMask::Of(kWallLayer) | engine::LayerMask::Of(kShieldLayer) |
                           engine::LayerMask::Of(kEnemyLayer) | engine::LayerMask::Of(kDestructibleLayer);
    crosshair->enemyLayer = "Enemy";
    crosshair->headLayer = kHeadLayer;
    crosshair->destructibleLayer = kDestructibleLayer;
    crosshair->crosshairRect = firstCrosshair;
    crosshair->secondCrosshairRect = secondCrosshair;
    for (slowfire::AimAtCrosshair* hand : hands)
        crosshair->aimingHands.push_back(hand);
    world.EndBuild();
    return crosshair;
}

} // namespace aiming_tests
