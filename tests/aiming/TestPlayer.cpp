/*
 * Builds the player used by the aiming tests. The constructor instantiates the PlayerRig template,
 * then adds a hand with a gun, the target detector and the crosshairs within one
 * BeginBuild/EndBuild pair. AddHandWithGun makes an armed hand both there and in GoAkimbo, and
 * needs holder_ and the gun rig to be ready first. Without the template the constructor stops
 * early and the component pointers stay null, so GoAkimbo may only follow a constructor that ran
 * to its end.
 */
#include "TestPlayer.h"

#include "AimingScene.h"
#include "aiming/AimAtCrosshair.h"
#include "aiming/AutoAimCrosshair.h"
#include "aiming/CrosshairController.h"
#include "aiming/CrosshairManager.h"
#include "aiming/SphereTargetDetection.h"
#include "core/IntVariable.h"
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
#include "player/PlayerRig.h"
#include "player/TouchInputManager.h"
#include "time/TimeManager.h"
#include "weapons/Weapon.h"

namespace aiming_tests {

namespace {

using engine::GameObject;

constexpr int kPlayerLayer = 14;

GameObject* AddChild(engine::World& world, GameObject& parent, std::string_view name)
{
    GameObject* child = world.CreateGameObject(name);
    child->transform().SetParent(&parent.transform(), false);
    return child;
}

// Returns the rectangle, which a caller can store as it is or use to reach the new object and add
// a controller to it.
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
    // With the box centred on the object, its top is at -0.5 + 1.0 / 2 = 0, the height the player
    // is teleported to.
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->size = {80.0f, 1.0f, 80.0f};
    box->ApplyShapeChange();
}

} // namespace

// The rig is handed the assets in the initializer list, so the class has to declare assets before
// rig.
TestPlayer::TestPlayer(engine::World& world_, const engine::ContentLibrary& content,
                       const std::function<void(slowfire::Weapon&)>& configure)
    : world(world_), rig(world_, assets)
{
    engine::Screen::Ensure(world).SetResolution(1920, 1080);
    engine::PhysicsWorld::Ensure(world);
    AddFloor(world);
    if (auto* fireControl = content.Find<slowfire::IntVariable>("FireControlType"))
        fireControl->InitialValue = 1; // automatic fire
    // Inverting the one bit 1 << 14 leaves every layer but 14 set, so hitscan bullets ignore the
    // player's own colliders.
    assets.bulletHitscanMask.value = ~(1u << kPlayerLayer);
    // This setting and the next are static: they outlast this player and apply to whatever reads
    // them afterwards.
    slowfire::TouchInputManager::SetAutoAimSens(100.0f);
    slowfire::TimeManager::weaponDeltaTime = kFrame; // as the time manager samples it

    const engine::Template* rigTemplate = content.FindTemplate("PlayerRig");
    // The ASSERT_ macros cannot be used in a constructor, so the failure is recorded by hand and
    // the constructor returns.
    if (!rigTemplate) {
        ADD_FAILURE() << "no PlayerRig template: " << content.lastError();
        return;
    }
    GameObject* playerRig = world.Instantiate(*rigTemplate);
    const auto* parts = playerRig->GetComponent<slowfire::PlayerRig>();
    parts->walker->Teleport({0.0f, 0.0f, 0.0f});
    look = parts->walker->GetComponentInChildren<slowfire::FPCameraController>();
    GameObject& lookRig = look->gameObject();
    camera = parts->camera.Get();
    GameObject& holder = *parts->weaponHolder;
    GameObject& hud = playerRig->transform().Find("HUD")->gameObject();

    // Nothing added from here to EndBuild wakes before its fields are filled in.
    world.BeginBuild();
    testing_support::GunRig::Scene hands;
    hands.reserve = 100000.0f;
    hands.hands = &holder;
    rig.Build(hands);
    // Has to come before AddHandWithGun, which hangs the hand under holder_ and adds the gun to
    // the rig built just above.
    holder_ = &holder;
    gun = AddHandWithGun("Hand", hand, configure);

    detection = AddChild(world, lookRig, "Detector")->AddComponent<slowfire::SphereTargetDetection>();
    detection->radius = 40.0f;
    detection->enemyBodyAndHeadLayer = engine::LayerMask::Of(kEnemyLayer) | engine::LayerMask::Of(kDestructibleLayer);
    detection->enemyLayer = detection->enemyBodyAndHeadLayer;
    detection->obstacleLayer = engine::LayerMask::Of(kWallLayer);
    // A plain layer number, unlike the masks above, which hold one bit for each layer.
    detection->destructibleLayer = kDestructibleLayer;
    // Points into this object's own assets, so the player must outlive the detector's use of it.
    detection->AutoAimEfficiency = &assets.autoAimEfficiency;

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

slowfire::Weapon* TestPlayer::AddHandWithGun(std::string_view name, slowfire::AimAtCrosshair*& handOut,
                                             const testing_support::ConfigureGun& configure)
{
    GameObject* handObject = AddChild(world, *holder_, name);
    handOut = handObject->AddComponent<slowfire::AimAtCrosshair>();
    handOut->parent = holder_;
    // Recoil is cleared first and the test's own configuration runs second, so a test can still
    // give the gun recoil.
    const auto steady = [&configure](slowfire::Weapon& gun) {
        gun.recoilAmmountPerShot = 0.0f;
        if (configure)
            configure(gun);
    };
    return rig.AddGun(slowfire::WeaponType::AR, steady, 64, handObject);
}

// Meant to be called once: a second call would replace secondHand and secondGun and add another
// entry to the aiming hands. Pairing comes last because it needs both guns built.
void TestPlayer::GoAkimbo()
{
    world.BeginBuild();
    secondGun = AddHandWithGun("SecondHand", secondHand);
    world.EndBuild();
    autoAim->aimingHands.push_back(secondHand);
    rig.Pair(*gun, *secondGun);
}

} // namespace aiming_tests
