#include "TestPlayer.h"

#include "AimingScene.h"
#include "aiming/AimAtCrosshair.h"
#include "aiming/AutoAimCrosshair.h"
#include "aiming/CrosshairController.h"
#include "aiming/CrosshairManager.h"
#include "aiming/SphereTargetDetection.h"
#include "core/IntVariable.h"
#include "core/ObjectPooler.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "player/CustomWalkerController.h"
#include "player/FPCameraController.h"
#include "player/TouchInputManager.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace aiming_tests {

namespace {

using engine::GameObject;

constexpr int kPlayerLayer = 14;

GameObject* BuildBullet(engine::World& world)
{
    GameObject* bullet = world.CreateGameObject("bullet");
    auto* projectile = bullet->AddComponent<slowfire::Projectile>();
    projectile->hitscanMask = ~(1u << kPlayerLayer);
    GameObject* graphic = world.CreateGameObject("graphic");
    graphic->transform().SetParent(&bullet->transform(), false);
    projectile->graphic = graphic;
    return bullet;
}

GameObject* AddChild(engine::World& world, GameObject& parent, std::string_view name)
{
    GameObject* child = world.CreateGameObject(name);
    child->transform().SetParent(&parent.transform(), false);
    return child;
}

engine::RectTransform* AddImage(engine::World& world, GameObject& canvas, std::string_view name, float size)
{
    GameObject* image = AddChild(world, canvas, name);
    auto* rect = image->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {size, size};
    image->AddComponent<engine::Image>();
    return rect;
}

void AddFloor(engine::World& world)
{
    GameObject* floor = world.CreateGameObject("Floor");
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->size = {80.0f, 1.0f, 80.0f};
    box->ApplyShapeChange();
}

} // namespace

TestPlayer::TestPlayer(engine::World& world_, const engine::ContentLibrary& content,
                       const std::function<void(slowfire::Weapon&)>& configure)
    : world(world_), bulletTemplate{"bullet", BuildBullet}
{
    engine::Screen::Ensure(world).SetResolution(1920, 1080);
    engine::PhysicsWorld::Ensure(world);
    AddFloor(world);
    if (auto* fireControl = content.Find<slowfire::IntVariable>("FireControlType"))
        fireControl->InitialValue = 1; // automatic fire
    autoAimEfficiency.RuntimeValue = 1.0f;
    level.autoAimEfficiency = 1.0f;
    slowfire::TouchInputManager::SetAutoAimSens(100.0f);
    slowfire::TimeManager::weaponDeltaTime = kFrame; // as the time manager samples it

    const engine::Template* rigTemplate = content.FindTemplate("PlayerRig");
    if (!rigTemplate) {
        ADD_FAILURE() << "no PlayerRig template: " << content.lastError();
        return;
    }
    GameObject* rig = world.Instantiate(*rigTemplate);
    GameObject& body = rig->transform().Find("Player")->gameObject();
    body.GetComponent<slowfire::CustomWalkerController>()->Teleport({0.0f, 0.0f, 0.0f});
    look = body.GetComponentInChildren<slowfire::FPCameraController>();
    GameObject& lookRig = look->gameObject();
    camera = lookRig.GetComponent<engine::Camera>();
    GameObject& holder = lookRig.transform().Find("WeaponHolder")->gameObject();
    GameObject& hud = rig->transform().Find("HUD")->gameObject();

    world.BeginBuild();
    world.CreateGameObject("Ammo")->AddComponent<slowfire::AmmoManager>()->maxAmmo = 100000.0f;
    holder.AddComponent<slowfire::WeaponManager>();
    holder_ = &holder;
    gun = AddHandWithGun("Hand", hand);
    if (configure)
        configure(*gun);

    detection = AddChild(world, lookRig, "Detector")->AddComponent<slowfire::SphereTargetDetection>();
    detection->radius = 40.0f;
    detection->enemyBodyAndHeadLayer = engine::LayerMask::Of(kEnemyLayer) | engine::LayerMask::Of(kDestructibleLayer);
    detection->enemyLayer = detection->enemyBodyAndHeadLayer;
    detection->obstacleLayer = engine::LayerMask::Of(kWallLayer);
    detection->destructibleLayer = kDestructibleLayer;
    detection->AutoAimEfficiency = &autoAimEfficiency;

    spreadCrosshair = AddImage(world, hud, "SpreadCrosshair", 100.0f)->gameObject().AddComponent<slowfire::CrosshairController>();
    secondSpreadCrosshair =
        AddImage(world, hud, "SecondSpreadCrosshair", 100.0f)->gameObject().AddComponent<slowfire::CrosshairController>();
    auto* crosshairs = hud.AddComponent<slowfire::CrosshairManager>();
    crosshairs->crosshairs = {spreadCrosshair, secondSpreadCrosshair};
    autoAim = hud.AddComponent<slowfire::AutoAimCrosshair>();
    autoAim->mainCamera = camera;
    autoAim->layerMask = engine::LayerMask::Of(kWallLayer) | engine::LayerMask::Of(kEnemyLayer) |
                         engine::LayerMask::Of(kDestructibleLayer);
    autoAim->enemyLayer = "Enemy";
    autoAim->headLayer = kHeadLayer;
    autoAim->destructibleLayer = kDestructibleLayer;
    autoAim->crosshairRect = AddImage(world, hud, "AutoAimCrosshair", 20.0f);
    autoAim->secondCrosshairRect = AddImage(world, hud, "SecondAutoAimCrosshair", 20.0f);
    autoAim->aimingHands = {hand};
    world.EndBuild();
}

slowfire::Weapon* TestPlayer::AddHandWithGun(std::string_view name, slowfire::AimAtCrosshair*& handOut)
{
    GameObject* handObject = AddChild(world, *holder_, name);
    handOut = handObject->AddComponent<slowfire::AimAtCrosshair>();
    handOut->parent = holder_;
    GameObject* gunObject = AddChild(world, *handObject, "Gun");
    gunObject->AddComponent<slowfire::ObjectPooler>()->itemsToPool.push_back({&bulletTemplate, 64, false});
    auto* weapon = gunObject->AddComponent<slowfire::Weapon>();
    weapon->levels = {&level};
    weapon->perks = &perks;
    weapon->AutoAimEfficiency = &autoAimEfficiency;
    return weapon;
}

void TestPlayer::GoAkimbo()
{
    world.BeginBuild();
    secondGun = AddHandWithGun("SecondHand", secondHand);
    world.EndBuild();
    autoAim->aimingHands.push_back(secondHand);
    gun->akimboIndex = 1;
    secondGun->akimboIndex = 2;
    holder_->GetComponent<slowfire::WeaponManager>()->SetInAkimboMode(true);
    slowfire::WeaponManager::OnAkimbo.Raise();
}

} // namespace aiming_tests
