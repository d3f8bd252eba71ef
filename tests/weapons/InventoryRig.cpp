/*
 * Builds the weapon side of the game scene for tests and drives it with scripted input. The
 * InventoryRig constructor fills the catalogue in the shared assets with gun templates, and Build
 * creates and wakes the scene around them. The other methods place guns, press the button or hold
 * fire while stepping the world, and report what the hands hold. Build has to come before the
 * methods that read the hands, since that pointer is null until then.
 */
#include "InventoryRig.h"

#include "core/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/TouchInputManager.h"
#include "weapons/Item.h"
#include "time/HoldOverdrive.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponUpdater.h"
#include "weapons/animatorController.h"

namespace testing_support {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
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

} // namespace

InventoryAssets::InventoryAssets()
    : bulletTemplate{"bullet", [](engine::World& w) { return w.CreateGameObject("bullet"); }}
{
    engine::AnimatorLayer& layer = gunAnimations.layers.emplace_back();
    layer.name = "Base";
    layer.states = {State("Idle", 1.0f, true), State("Reload Out Of Ammo", kReloadClipLength, false)};
    // The index relies on the order of the states above: entry 1 is the reload. Its event sits at
    // the clip's full length, so Reload is raised when the clip ends, 0.4 s at speed 1.
    layer.states[1].clip.events.push_back({kReloadClipLength, "Reload", {}});
    ammoLeft.RuntimeValue = 0.0f;
    inRun.RuntimeValue = 1;
}

InventoryRig::InventoryRig(engine::World& world_, InventoryAssets& assets_) : world(world_), assets(assets_), input(world_)
{
    // Assets may be used by one rig after another; the old templates belong to the earlier rig and
    // are dropped.
    assets.guns.clear();
    // The collection keeps pointers to elements of guns, so the vector must not reallocate while
    // the loop fills it. Five kinds fit in the six reserved places.
    assets.guns.reserve(std::size(kGunKinds) + 1);
    // Entry 0 is the starting gun, which the catalogue never registers under its id.
    assets.inventory.weaponCollection = {{0, nullptr}};
    for (const GunKind& kind : kGunKinds) {
        // The lambda has its own copy of kind but a pointer to this rig, so a template can build
        // guns only while the rig lives.
        assets.guns.push_back({kind.name, [this, kind](engine::World& w) {
                                   return BuildGun(w, kind.weaponID, kind.type, kind.cost, kind.name);
                               }});
        assets.inventory.weaponCollection.push_back({kind.weaponID, &assets.guns.back()});
    }
    assets.inventory.Initialize();
}

InventoryRig::~InventoryRig()
{
    // OnFire belongs to the class and outlives the rig. Without this, a later shot would count
    // into a destroyed object.
    slowfire::Weapon::OnFire.RemoveAll(this);
}

void InventoryRig::Build(std::vector<int> defaultLoadout, float reserve)
{
    using namespace slowfire;
    // Everything up to EndBuild wakes together, so the components find their fields and each other
    // already set, whatever the order in which they are created here.
    world.BeginBuild();
    timeManager = world.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
    timeManager->unlockSlowMoCoolDown = &assets.unlockSlowMoCoolDown;
    weaponButton = world.CreateGameObject("WeaponButton")->AddComponent<HoldOverdrive>();
    weaponButton->OverdriveState = &assets.overdriveState;

    engine::GameObject* handsObject = world.CreateGameObject("Hands");
    hands = handsObject->AddComponent<WeaponManager>();
    handsObject->AddComponent<engine::SphereCollider>()->isTrigger = true;
    // Forces do not move a kinematic body, so the hands stay at the origin, from which tests
    // measure the places of dropped guns.
    handsObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
    // The order fixes the indices: the main hand is holder 0, the second hand is holder 1.
    for (const char* name : {"MainHand", "SecondHand"}) {
        engine::GameObject* holder = world.CreateGameObject(name);
        holder->transform().SetParent(&handsObject->transform(), false);
        hands->weaponHolders.push_back(holder);
    }
    hands->playerSave = &assets.save;
    hands->inventory = &assets.inventory;
    hands->currentLoadout = &assets.loadout;
    hands->defaultLoadout = std::move(defaultLoadout);
    hands->InRun = &assets.inRun;

    ammo = world.CreateGameObject("AmmoManager")->AddComponent<AmmoManager>();
    ammo->maxAmmo = reserve;
    ammo->savedAmmoLeft = &assets.ammoLeft;
    ammo->playerSave = &assets.save;
    ammo->perks = &assets.perks;
    world.EndBuild();

    // The event is shared by the guns, so shotsFired counts the shots of any of them, not just
    // those of the held gun.
    Weapon::OnFire.Add(this, [rig = this] { ++rig->shotsFired; });
    world.Step(kFrame);
}

engine::GameObject* InventoryRig::BuildGun(engine::World& w, int weaponID, slowfire::WeaponType type, float cost,
                                           const char* name)
{
    using namespace slowfire;
    engine::GameObject* gun = w.CreateGameObject(name);
    gun->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.8f};
    auto* item = gun->AddComponent<Item>();
    item->weaponID = weaponID;
    auto* pool = gun->AddComponent<ObjectPooler>();
    pool->itemsToPool.push_back({&assets.bulletTemplate, 8, true});
    auto* weapon = gun->AddComponent<Weapon>();
    weapon->weaponName = name;
    weapon->currentWeaponType = type;
    weapon->defaultAmmoCost = cost;
    weapon->levels = {&assets.levels[0], &assets.levels[1], &assets.levels[2]};
    weapon->perks = &assets.perks;
    auto* updater = gun->AddComponent<WeaponUpdater>();
    updater->playerSave = &assets.save;
    updater->currentWeapon = weapon;
    updater->currentItem = item;

    engine::GameObject* model = w.CreateGameObject("model");
    model->transform().SetParent(&gun->transform(), false);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->controller = &assets.gunAnimations;
    model->AddComponent<animatorController>();
    weapon->animator = animator;
    // This comes last, so a test can override what was set above, such as the ammunition cost.
    if (assets.configureGun)
        assets.configureGun(*weapon);
    return gun;
}

slowfire::Item* InventoryRig::PlaceGun(int weaponID, const engine::Vector3& position)
{
    // weaponID has to be an id of the catalogue, since the template found is used at once.
    const engine::Template* gunTemplate = assets.inventory.Find(weaponID);
    engine::GameObject* gun = world.Instantiate(*gunTemplate, position, engine::Quaternion::identity());
    auto* item = gun->GetComponent<slowfire::Item>();
    item->DropWeapon(true, false);
    return item;
}

void InventoryRig::PressWeaponButton(float seconds)
{
    input.PressButton(kWeaponButton);
    StepSeconds(seconds);
    input.ReleaseButton(kWeaponButton);
    // One more frame lets the game see the release. A press of 0.1 s thus takes 6 + 1 = 7 frames.
    world.Step(kFrame);
}

// The goal is counted from the shots already fired: with 2 fired and 3 asked for, it stops at 5. A
// gun that never fires ends the loop at the limit without an error, so the caller has to check
// shotsFired. Fire is released either way.
void InventoryRig::FireShots(int shots, int limit)
{
    const int target = shotsFired + shots;
    slowfire::TouchInputManager::Fire = true;
    for (int frame = 0; frame < limit && shotsFired < target; ++frame)
        world.Step(kFrame);
    slowfire::TouchInputManager::Fire = false;
}

void InventoryRig::StepSeconds(float seconds)
{
    // Adding a half rounds to the nearest frame. A plain cast would lose a frame when the quotient
    // falls just under a whole number, such as 5.9999 for 0.1 s.
    world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame);
}

slowfire::Weapon* InventoryRig::HeldGun() const
{
    return hands->HeldGun(false);
}

int InventoryRig::HeldId() const
{
    const slowfire::Item* item = hands->currentWeapon.Get();
    // Empty hands give -1, because 0 is already the id of the starting gun's entry.
    return item ? item->weaponID : -1;
}

std::vector<int> InventoryRig::LoadoutIds() const
{
    std::vector<int> ids;
    for (const slowfire::LoadoutSlot& slot : hands->Loadout())
        ids.push_back(slot.weaponID);
    return ids;
}

} // namespace testing_support
