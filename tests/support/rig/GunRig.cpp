#include "support/rig/GunRig.h"

#include "core/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/TouchInputManager.h"
#include "time/HoldOverdrive.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/Item.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponUpdater.h"
#include "weapons/animatorController.h"

namespace testing_support {

namespace {

using engine::GameObject;

constexpr const char* kWeaponButton = "Change Weapon";

engine::AnimatorState State(const char* name, float length, bool loop)
{
    engine::AnimatorState state;
    state.name = name;
    state.clip.name = name;
    state.clip.length = length;
    state.clip.loop = loop;
    return state;
}

struct GunKind {
    int weaponID;
    slowfire::WeaponType type;
    float cost;
    const char* name;
};

// The pistol is free, as the fall-back gun must be.
constexpr GunKind kGunKinds[] = {
    {kPistol, slowfire::WeaponType::Pistol, 0.0f, "Pistol"}, {kRifle, slowfire::WeaponType::AR, 1.0f, "Rifle"},
    {kShotgun, slowfire::WeaponType::SG, 2.0f, "Shotgun"},   {kSmg, slowfire::WeaponType::SMG, 1.0f, "Smg"},
    {kSniper, slowfire::WeaponType::SR, 3.0f, "Sniper"},
};

constexpr int kCatalogueBullets = 64;

GameObject* BuildFlyingBullet(engine::World& world, engine::LayerMask hitscanMask)
{
    GameObject* bullet = world.CreateGameObject("bullet");
    auto* projectile = bullet->AddComponent<slowfire::Projectile>();
    projectile->hitscanMask = hitscanMask;
    GameObject* graphic = world.CreateGameObject("graphic");
    graphic->transform().SetParent(&bullet->transform(), false);
    projectile->graphic = graphic;
    return bullet;
}

// Its own pool of the assets' bullets, and a model playing the assets' gun animations.
slowfire::Weapon* AddWeaponParts(engine::World& world, GameObject& gun, GunAssets& assets, int bullets)
{
    auto* pool = gun.AddComponent<slowfire::ObjectPooler>();
    pool->itemsToPool.push_back({&assets.bullet, bullets, false});
    auto* weapon = gun.AddComponent<slowfire::Weapon>();
    weapon->perks = &assets.perks;
    weapon->AutoAimEfficiency = &assets.autoAimEfficiency;
    GameObject* model = world.CreateGameObject("model");
    model->transform().SetParent(&gun.transform(), false);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->controller = &assets.gunAnimations;
    model->AddComponent<slowfire::animatorController>();
    weapon->animator = animator;
    return weapon;
}

GameObject* BuildCatalogueGun(engine::World& world, GunAssets& assets, const GunKind& kind)
{
    GameObject* gun = world.CreateGameObject(kind.name);
    gun->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.8f};
    auto* item = gun->AddComponent<slowfire::Item>();
    item->weaponID = kind.weaponID;
    slowfire::Weapon* weapon = AddWeaponParts(world, *gun, assets, kCatalogueBullets);
    weapon->weaponName = kind.name;
    weapon->currentWeaponType = kind.type;
    weapon->defaultAmmoCost = kind.cost;
    weapon->levels = {&assets.levels[0], &assets.levels[1], &assets.levels[2]};
    auto* updater = gun->AddComponent<slowfire::WeaponUpdater>();
    updater->playerSave = &assets.save;
    updater->currentWeapon = weapon;
    updater->currentItem = item;
    if (assets.configureGun)
        assets.configureGun(*weapon);
    return gun;
}

} // namespace

GunAssets::GunAssets()
    : bullet{"bullet", [this](engine::World& w) { return BuildFlyingBullet(w, bulletHitscanMask); }}
{
    engine::AnimatorLayer& layer = gunAnimations.layers.emplace_back();
    layer.name = "Base";
    layer.states = {State("Idle", 1.0f, true), State("Reload Out Of Ammo", kReloadClipLength, false)};
    layer.states[1].clip.events.push_back({kReloadClipLength, "Reload", {}});
    ammoLeft.RuntimeValue = 0.0f;
    autoAimEfficiency.RuntimeValue = 1.0f;
    inRun.RuntimeValue = 1;

    // Entry 0 is the starting gun, which the catalogue never registers under its id.
    inventory.weaponCollection = {{0, nullptr}};
    for (const GunKind& kind : kGunKinds) {
        guns.push_back({kind.name, [this, kind](engine::World& w) { return BuildCatalogueGun(w, *this, kind); }});
        inventory.weaponCollection.push_back({kind.weaponID, &guns.back()});
    }
    inventory.Initialize();
}

GunRig::Scene GunRig::TimeScene(float reserve)
{
    Scene scene;
    scene.reserve = reserve;
    scene.timeManager = true;
    return scene;
}

GunRig::Scene GunRig::InventoryScene(std::vector<int> defaultLoadout, float reserve)
{
    Scene scene;
    scene.reserve = reserve;
    scene.timeManager = true;
    scene.inventory = true;
    scene.defaultLoadout = std::move(defaultLoadout);
    return scene;
}

GunRig::GunRig(engine::World& world_, GunAssets& assets_) : world(world_), assets(assets_) {}

GunRig::GunRig(engine::World& world_, GunAssets& assets_, const Scene& scene) : GunRig(world_, assets_)
{
    Build(scene);
}

GunRig::~GunRig()
{
    slowfire::Weapon::OnFire.RemoveAll(this);
}

void GunRig::Build(const Scene& scene)
{
    using namespace slowfire;
    if (scene.inventory)
        input_ = std::make_unique<engine::ScriptedInput>(world);
    world.BeginBuild();
    if (scene.timeManager || scene.inventory) {
        timeManager = world.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
        timeManager->unlockSlowMoCoolDown = &assets.unlockSlowMoCoolDown;
        if (scene.configureTimeManager)
            scene.configureTimeManager(*timeManager);
    }
    if (scene.inventory) {
        weaponButton = world.CreateGameObject("WeaponButton")->AddComponent<HoldOverdrive>();
        weaponButton->OverdriveState = &assets.overdriveState;
    }

    GameObject* handsObject = scene.hands ? scene.hands : world.CreateGameObject(scene.inventory ? "Hands" : "WeaponManager");
    hands = handsObject->AddComponent<WeaponManager>();
    if (scene.inventory) {
        handsObject->AddComponent<engine::SphereCollider>()->isTrigger = true;
        handsObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
        for (const char* name : {"MainHand", "SecondHand"}) {
            GameObject* holder = world.CreateGameObject(name);
            holder->transform().SetParent(&handsObject->transform(), false);
            hands->weaponHolders.push_back(holder);
        }
        hands->playerSave = &assets.save;
        hands->inventory = &assets.inventory;
        hands->currentLoadout = &assets.loadout;
        hands->defaultLoadout = scene.defaultLoadout;
        hands->InRun = &assets.inRun;
    }

    ammo = world.CreateGameObject("AmmoManager")->AddComponent<AmmoManager>();
    ammo->maxAmmo = scene.reserve;
    if (scene.inventory) {
        ammo->savedAmmoLeft = &assets.ammoLeft;
        ammo->playerSave = &assets.save;
        ammo->perks = &assets.perks;
    }
    world.EndBuild();

    if (timeManager) {
        events.Watch(TimeManager::OnUseSlowMo, "OnUseSlowMo");
        events.Watch(TimeManager::OnEndSlowMo, "OnEndSlowMo");
        events.Watch(TimeManager::OnStartCD, "OnStartCD");
        events.Watch(TimeManager::OnEndCD, "OnEndCD");
        events.Watch(TimeManager::OnResumeGame, "OnResumeGame");
        events.Watch(TimeManager::OnBeforeAbilityActivation, "OnBeforeAbilityActivation");
        events.Watch(TimeManager::OnActivateAbility, "OnActivateAbility");
        events.Watch(TimeManager::OnFinishAbilityActivation, "OnFinishAbilityActivation");
        events.Watch(Weapon::OnManualReload, "OnManualReload");
        events.Watch(Weapon::OnFinishSpecialMag, "OnFinishSpecialMag");
    }
    Weapon::OnFire.Add(this, [rig = this] { ++rig->shotsFired; });
    if (scene.inventory)
        world.Step(kRigFrame);
}

slowfire::Weapon* GunRig::AddGun(slowfire::WeaponType type, const ConfigureGun& configure, int bullets,
                                 engine::GameObject* parent)
{
    world.BeginBuild();
    GameObject* gun = world.CreateGameObject("gun");
    gun->transform().SetParent(parent ? &parent->transform() : &hands->transform(), false);
    slowfire::Weapon* weapon = AddWeaponParts(world, *gun, assets, bullets);
    weapon->currentWeaponType = type;
    weapon->levels = {&assets.level};
    if (configure)
        configure(*weapon);
    world.EndBuild();
    return weapon;
}

slowfire::Weapon* GunRig::AddReadyGun(slowfire::WeaponType type, const ConfigureGun& configure, int bullets)
{
    slowfire::Weapon* weapon = AddGun(type, configure, bullets);
    world.Step(kRigFrame);
    return weapon;
}

void GunRig::Pair(slowfire::Weapon& main, slowfire::Weapon& second)
{
    second.SetAkimboIndex(2);
    main.SetAkimboIndex(1);
    hands->SetInAkimboMode(true);
    slowfire::WeaponManager::OnAkimbo.Raise();
}

slowfire::Item* GunRig::PlaceGun(int weaponID, const engine::Vector3& position)
{
    const engine::Template* gunTemplate = assets.inventory.Find(weaponID);
    GameObject* gun = world.Instantiate(*gunTemplate, position, engine::Quaternion::identity());
    auto* item = gun->GetComponent<slowfire::Item>();
    item->DropWeapon(true, false);
    return item;
}

void GunRig::StepSeconds(float seconds, float frame)
{
    world.StepFrames(static_cast<int>(seconds / frame + 0.5f), frame);
}

void GunRig::FireShots(int shots, int limit)
{
    const int target = shotsFired + shots;
    slowfire::TouchInputManager::Fire = true;
    for (int frame = 0; frame < limit && shotsFired < target; ++frame)
        world.Step(kRigFrame);
    slowfire::TouchInputManager::Fire = false;
}

void GunRig::ManualReload(const slowfire::Weapon& gun)
{
    slowfire::HoldOverdrive::OnHold.Raise();
    for (int frame = 0; frame < 100000 && gun.Magazine().IsReloading(); ++frame)
        world.Step(kRigFrame);
}

void GunRig::PressWeaponButton(float seconds)
{
    input().PressButton(kWeaponButton);
    StepSeconds(seconds);
    input().ReleaseButton(kWeaponButton);
    world.Step(kRigFrame);
}

float GunRig::TimeScale() const
{
    return world.time.timeScale;
}

slowfire::Weapon* GunRig::HeldGun() const
{
    return hands->HeldGun(false);
}

int GunRig::HeldId() const
{
    const slowfire::Item* item = hands->currentWeapon.Get();
    return item ? item->weaponID : -1;
}

std::vector<int> GunRig::LoadoutIds() const
{
    std::vector<int> ids;
    for (const slowfire::LoadoutSlot& slot : hands->Loadout())
        ids.push_back(slot.weaponID);
    return ids;
}

engine::ScriptedInput& GunRig::input()
{
    return *input_;
}

} // namespace testing_support
