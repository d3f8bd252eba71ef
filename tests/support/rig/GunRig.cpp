/*
 * Builds a world of guns, bullets, ammunition and targets and drives it frame by frame. GunAssets
 * holds the shared templates, variables and gun catalogue; its factories run later, when a world
 * builds from them. GunRig::Build makes the managers a Scene asks for, then AddGun, AddTarget and
 * AddWall add to that world, each in a build of its own. Firing and reloading go through static
 * flags and signals, button presses through the scripted input. Objects in the world point into
 * the assets, so the assets must outlive them.
 */
#include "support/rig/GunRig.h"

#include "core/ObjectPooler.h"
#include "flow/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/TouchInputManager.h"
#include "time/ComboTiming.h"
#include "time/HoldOverdrive.h"
#include "time/LocationHitComboPattern.h"
#include "time/LocationHitManager.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/ComboBurstShot.h"
#include "weapons/ComboGrenadeShot.h"
#include "weapons/ComboShot.h"
#include "weapons/ExplosiveProjectile.h"
#include "weapons/Grenade.h"
#include "weapons/Item.h"
#include "weapons/Pellets.h"
#include "weapons/PiercingProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponUpdater.h"
#include "weapons/animatorController.h"
#include "world/HealthObject.h"

#include <string>

namespace testing_support {

namespace {

using engine::GameObject;

constexpr const char* kWeaponButton = "Change Weapon";
constexpr const char* kFireButton = "Fire";

engine::AnimatorState State(const char* name, float length, bool loop)
{
    engine::AnimatorState state;
    state.name = name;
    state.clip.name = name;
    state.clip.length = length;
    state.clip.loop = loop;
    return state;
}

// A row of the gun catalogue. The GunAssets constructor copies it into the factory of that gun's
// template.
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
constexpr int kLaunchedPerKind = 16;
// Used for the explosive and piercing bullets in the world pool as well as for the effects.
constexpr int kWorldEffectsPerEntry = 16;
// The world pool entry that the range bullet, the pellet and the piercing bullet take as their
// defaultHitParticle; the two blasting bullets take kBlastEffect.
constexpr int kSurfaceImpact = 0;

// Returns the component instead of the object, so that BuildRangeBullet can go on to set its
// fields.
template <class Bullet>
Bullet* BuildBullet(engine::World& world, const char* name, engine::LayerMask hitscanMask)
{
    GameObject* bullet = world.CreateGameObject(name);
    auto* projectile = bullet->AddComponent<Bullet>();
    projectile->hitscanMask = hitscanMask;
    GameObject* graphic = world.CreateGameObject("graphic");
    graphic->transform().SetParent(&bullet->transform(), false);
    projectile->graphic = graphic;
    return projectile;
}

// A bullet that knows the range's layers; 'effect' is its defaultHitParticle.
template <class Bullet>
Bullet* BuildRangeBullet(engine::World& world, const char* name, engine::LayerMask hitscanMask, int effect)
{
    Bullet* projectile = BuildBullet<Bullet>(world, name, hitscanMask);
    projectile->headLayer = kHeadLayer;
    projectile->shieldLayer = kShieldLayer;
    // Destructibles, secrets and resources share one layer here, so a hit on a prop matches all
    // three fields.
    projectile->destructibleLayer = kPropLayer;
    projectile->secretLayer = kPropLayer;
    projectile->ressourceLayer = kPropLayer;
    projectile->defaultHitParticle = effect;
    projectile->gravityModifier = 0.0f;
    return projectile;
}

// Walls block the explosive bullet's blast; a grenade's blast rays must also see the bodies
// they reach.
template <class Blast>
GameObject* BuildBlastBullet(engine::World& world, const char* name, engine::LayerMask hitscanMask,
                             engine::LayerMask explosiveLayerMask)
{
    Blast* projectile = BuildRangeBullet<Blast>(world, name, hitscanMask, kBlastEffect);
    projectile->explosiveLayerMask = explosiveLayerMask;
    return &projectile->gameObject();
}

constexpr engine::LayerMask kWalls = engine::LayerMask::Of(kWallLayer);
// Joining the values with OR gives a mask that holds the wall, body and player layers together.
constexpr engine::LayerMask kWallsAndBodies{engine::LayerMask::Of(kWallLayer).value | engine::LayerMask::Of(kBodyLayer).value |
                                            engine::LayerMask::Of(kPlayerLayer).value};

// Its own pool of 'bullet', and a model playing the assets' gun animations.
void AddWeaponParts(engine::World& world, GameObject& gun, slowfire::Weapon& weapon, GunAssets& assets, int bullets,
                    const engine::Template& bullet)
{
    auto* pool = gun.AddComponent<slowfire::ObjectPooler>();
    // The bullet becomes entry 0 of the gun's pool; AddComboGun relies on this when it adds a
    // grenade as entry 1. The pool is given the template's address, so the template must live as
    // long as the gun.
    pool->itemsToPool.push_back({&bullet, bullets, false});
    weapon.perks = &assets.perks;
    weapon.AutoAimEfficiency = &assets.autoAimEfficiency;
    GameObject* model = world.CreateGameObject("model");
    model->transform().SetParent(&gun.transform(), false);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->controller = &assets.gunAnimations;
    model->AddComponent<slowfire::animatorController>();
    weapon.animator = animator;
}

// Runs each time a catalogue template is built, not when the catalogue is filled, so it uses the
// assets as they are at that moment.
GameObject* BuildCatalogueGun(engine::World& world, GunAssets& assets, const GunKind& kind)
{
    GameObject* gun = world.CreateGameObject(kind.name);
    gun->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.8f};
    auto* item = gun->AddComponent<slowfire::Item>();
    item->weaponID = kind.weaponID;
    auto* weapon = gun->AddComponent<slowfire::Weapon>();
    AddWeaponParts(world, *gun, *weapon, assets, kCatalogueBullets, assets.bullet);
    weapon->weaponName = kind.name;
    weapon->currentWeaponType = kind.type;
    weapon->defaultAmmoCost = kind.cost;
    // These are pointers to shared levels: changing one in the assets changes it for every
    // catalogue gun.
    weapon->levels = {&assets.levels[0], &assets.levels[1], &assets.levels[2]};
    auto* updater = gun->AddComponent<slowfire::WeaponUpdater>();
    updater->playerSave = &assets.save;
    updater->currentWeapon = weapon;
    updater->currentItem = item;
    // Called last, so that a test's settings win over the defaults above.
    if (assets.configureGun)
        assets.configureGun(*weapon);
    return gun;
}

} // namespace

// The factories capture this, so the assets must stay at one address once made. They read
// bulletHitscanMask when a bullet is built, so a new mask counts for bullets built after the
// change and not for those already in a pool.
GunAssets::GunAssets()
    : bullet{"bullet", [this](engine::World& w) { return &BuildBullet<slowfire::Projectile>(w, "bullet", bulletHitscanMask)->gameObject(); }},
      rangeBullet{"rangeBullet",
                  [this](engine::World& w) {
                      return &BuildRangeBullet<slowfire::Projectile>(w, "rangeBullet", bulletHitscanMask, kSurfaceImpact)
                                  ->gameObject();
                  }},
      pellet{"pellet",
             [this](engine::World& w) {
                 return &BuildRangeBullet<slowfire::Pellets>(w, "pellet", bulletHitscanMask, kSurfaceImpact)->gameObject();
             }},
      grenade{"grenade",
              [this](engine::World& w) {
                  return BuildBlastBullet<slowfire::Grenade>(w, "grenade", bulletHitscanMask, kWallsAndBodies);
              }},
      explosive{"explosive",
                [this](engine::World& w) {
                    return BuildBlastBullet<slowfire::ExplosiveProjectile>(w, "explosive", bulletHitscanMask, kWalls);
                }},
      piercing{"piercing",
               [this](engine::World& w) {
                   return &BuildRangeBullet<slowfire::PiercingProjectile>(w, "piercing", bulletHitscanMask, kSurfaceImpact)
                               ->gameObject();
               }}
{
    // The loop includes kBlastEffect itself, so that the entry blasting bullets ask for exists.
    // The number in the name is the entry's index, by which ActiveWorldEffects later finds the
    // copies.
    for (int entry = 0; entry <= kBlastEffect; ++entry) {
        const std::string name = "effect" + std::to_string(entry);
        worldEffects.push_back({name, [name](engine::World& w) { return w.CreateGameObject(name); }});
    }
    engine::AnimatorLayer& layer = gunAnimations.layers.emplace_back();
    layer.name = "Base";
    layer.states = {State("Idle", 1.0f, true), State("Reload Out Of Ammo", kReloadClipLength, false),
                    State("Fire", kFireClipLength, false)};
    // states[1] is the reload state, so its place in the list above matters. The event sits at the
    // clip's full length and therefore comes at the end of the animation, not during it.
    layer.states[1].clip.events.push_back({kReloadClipLength, "Reload", {}});
    ammoLeft.RuntimeValue = 0.0f;
    autoAimEfficiency.RuntimeValue = 1.0f;
    inRun.RuntimeValue = 1;

    // Entry 0 is the starting gun, which the catalogue never registers under its id.
    inventory.weaponCollection = {{0, nullptr}};
    for (const GunKind& kind : kGunKinds) {
        // The row is captured by value and the assets through this, so the factory still has its
        // own data when it runs after the loop.
        guns.push_back({kind.name, [this, kind](engine::World& w) { return BuildCatalogueGun(w, *this, kind); }});
        // The inventory keeps the address of the template just added, so guns must not move its
        // elements as it grows.
        inventory.weaponCollection.push_back({kind.weaponID, &guns.back()});
    }
    // Comes last, when the collection holds the starting gun and every row of the catalogue.
    inventory.Initialize();
}

GunRig::Scene GunRig::TimeScene(float reserve)
{
    Scene scene;
    scene.reserve = reserve;
    scene.timeManager = true;
    return scene;
}

// On top of a time manager, this scene gives the hands two holders, a save and a loadout, and
// Build ends it with one stepped frame.
GunRig::Scene GunRig::InventoryScene(std::vector<int> defaultLoadout, float reserve)
{
    Scene scene;
    scene.reserve = reserve;
    scene.timeManager = true;
    scene.inventory = true;
    scene.defaultLoadout = std::move(defaultLoadout);
    return scene;
}

// Stores the references and makes no objects. A test that uses this constructor calls Build itself
// before adding guns, since a gun without a parent is hung under hands.
GunRig::GunRig(engine::World& world_, GunAssets& assets_) : world(world_), assets(assets_) {}

GunRig::GunRig(engine::World& world_, GunAssets& assets_, const Scene& scene) : GunRig(world_, assets_)
{
    Build(scene);
}

GunRig::~GunRig()
{
    // OnFire is static and outlives the rig, so the counter added in Build must be removed here.
    // The event log drops its own subscriptions.
    slowfire::Weapon::OnFire.RemoveAll(this);
}

void GunRig::Build(const Scene& scene)
{
    using namespace slowfire;
    // Made before any object of the scene. A scene with neither inventory nor combos has no
    // scripted input, so PressFire, ReleaseFire and PressWeaponButton must not be used there.
    if (scene.inventory || scene.combos)
        input_ = std::make_unique<engine::ScriptedInput>(world);
    world.BeginBuild();
    // An inventory scene gets a time manager even when its timeManager flag is off.
    if (scene.timeManager || scene.inventory) {
        timeManager = world.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
        timeManager->unlockSlowMoCoolDown = &assets.unlockSlowMoCoolDown;
        // Runs while the build is still open, so the settings are in place before the first frame.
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
        // The order sets the indices in weaponHolders: MainHand is 0 and SecondHand is 1.
        for (const char* name : {"MainHand", "SecondHand"}) {
            GameObject* holder = world.CreateGameObject(name);
            holder->transform().SetParent(&handsObject->transform(), false);
            hands->weaponHolders.push_back(holder);
        }
        // The hands, the ammo manager and the catalogue guns' updaters all point at this one save,
        // so a change made through one is seen by the others.
        hands->playerSave = &assets.save;
        hands->inventory = &assets.inventory;
        hands->currentLoadout = &assets.loadout;
        hands->defaultLoadout = scene.defaultLoadout;
        hands->InRun = &assets.inRun;
    }

    ammo = world.CreateGameObject("AmmoManager")->AddComponent<AmmoManager>();
    ammo->maxAmmo = scene.reserve;
    // Other scenes leave these fields unset and have just the reserve given as maxAmmo.
    if (scene.inventory) {
        ammo->savedAmmoLeft = &assets.ammoLeft;
        ammo->playerSave = &assets.save;
        ammo->perks = &assets.perks;
    }
    if (scene.range)
        BuildRange();
    if (scene.combos)
        BuildCombos();
    world.EndBuild();

    // Watching starts after EndBuild, so raises made during the build are not in the log, while
    // those from the first step of an inventory scene can be.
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
    // The event is shared by all weapons, so shotsFired counts the shots of every gun, not of one.
    // The rig is the key under which the destructor removes this callback.
    Weapon::OnFire.Add(this, [rig = this] { ++rig->shotsFired; });
    // Here an inventory scene has its first frame behind it when Build returns; the other scenes
    // return before a frame has run.
    if (scene.inventory)
        world.Step(kRigFrame);
}

// The world pool (plain effects, then the explosive and piercing bullets) and the launcher.
void GunRig::BuildRange()
{
    using namespace slowfire;
    GameObject* game = world.CreateGameObject("GameManager");
    worldPool = game->AddComponent<ObjectPooler>();
    // The order fixes the pool's indices: the effects take 0 to kBlastEffect, the explosive bullet
    // the next one and the piercing bullet the one after. The loop takes references because the
    // pool is given each template's address, and a copy would be gone after its turn.
    for (const engine::Template& effect : assets.worldEffects)
        worldPool->itemsToPool.push_back({&effect, kWorldEffectsPerEntry, false});
    worldPool->itemsToPool.push_back({&assets.explosive, kWorldEffectsPerEntry, false});
    worldPool->itemsToPool.push_back({&assets.piercing, kWorldEffectsPerEntry, false});
    game->AddComponent<GameManager>()->worldItemPool = worldPool;
    launcher = world.CreateGameObject("Launcher")->AddComponent<ObjectPooler>();
    // This order must match BulletKind, whose value Launch uses as the index into this pool.
    for (const engine::Template* kind :
         {&assets.rangeBullet, &assets.pellet, &assets.grenade, &assets.explosive, &assets.piercing})
        launcher->itemsToPool.push_back({kind, kLaunchedPerKind, false});
}

void GunRig::BuildCombos()
{
    hitManager = world.CreateGameObject("LocationHitManager")->AddComponent<slowfire::LocationHitManager>();
    world.CreateGameObject("TouchInput")->AddComponent<slowfire::TouchInputManager>();
}

GunRig::ComboGun GunRig::AddComboGun(bool grenade, std::vector<int> pattern, int burstBullets,
                                     const ConfigureGun& configure)
{
    using namespace slowfire;
    ComboGun parts;
    // AddGun calls this lambda before it returns, so capturing the locals by reference works. The
    // call comes after the common parts are on the gun, so the pool can be found, and before
    // EndBuild, so the combo parts join the same build as the gun.
    parts.gun = AddGun(WeaponType::AR, [&](Weapon& gun) {
        engine::GameObject& object = gun.gameObject();
        auto* pool = object.GetComponent<ObjectPooler>();
        pool->itemsToPool.push_back({&assets.grenade, kLaunchedPerKind, false});
        parts.item = object.AddComponent<Item>();
        parts.pattern = object.AddComponent<LocationHitComboPattern>();
        // The pattern, the timing and the shot are all given the same Item as their itemStatus, so
        // they follow one gun's status together.
        parts.pattern->itemStatus = parts.item;
        parts.pattern->combo = pattern;
        parts.timing = object.AddComponent<ComboTiming>();
        parts.timing->itemStatus = parts.item;
        // Points at whichever shot is made, so the fields both kinds share are set once below.
        ComboShot* shot = nullptr;
        if (grenade) {
            shot = parts.grenade = object.AddComponent<ComboGrenadeShot>();
            // Entry 1 is the grenade pushed above, after the gun's normal bullet. A burst keeps
            // its default bulletIndex.
            shot->bulletIndex = 1;
        } else {
            shot = parts.burst = object.AddComponent<ComboBurstShot>();
            parts.burst->bulletInBurst = burstBullets;
            parts.burst->burstFireRate = 0.1f;
        }
        shot->itemStatus = parts.item;
        shot->objectPool = pool;
        shot->damage = 20.0f;
        shot->bulletVelocity = 50.0f;
        // Runs after all the combo parts have their defaults, so a test can change any of them.
        if (configure)
            configure(gun);
    });
    return parts;
}

void GunRig::PressFire()
{
    input().PressButton(kFireButton);
}

void GunRig::ReleaseFire()
{
    input().ReleaseButton(kFireButton);
}

GameObject* GunRig::NewGunObject(engine::GameObject* parent)
{
    GameObject* gun = world.CreateGameObject("gun");
    // A gun without a given parent goes under the hands, so Build must have run by then.
    gun->transform().SetParent(parent ? &parent->transform() : &hands->transform(), false);
    return gun;
}

void GunRig::AddGunParts(engine::GameObject& object, slowfire::Weapon& gun, slowfire::WeaponType type, int bullets,
                         const engine::Template* bullet)
{
    // A null bullet means the plain one from the assets.
    AddWeaponParts(world, object, gun, assets, bullets, bullet ? *bullet : assets.bullet);
    gun.currentWeaponType = type;
    // Guns made here have a single level, unlike the three of a catalogue gun.
    gun.levels = {&assets.level};
}

// Makes a bare gun: without the Item, collider and updater of a catalogue gun unless configure
// adds them. Since configure runs after the defaults and before EndBuild, its changes win and are
// there from the gun's first frame.
slowfire::Weapon* GunRig::AddGun(slowfire::WeaponType type, const ConfigureGun& configure, int bullets,
                                 engine::GameObject* parent)
{
    world.BeginBuild();
    GameObject* object = NewGunObject(parent);
    auto* weapon = object->AddComponent<slowfire::Weapon>();
    AddGunParts(*object, *weapon, type, bullets, nullptr);
    if (configure)
        configure(*weapon);
    world.EndBuild();
    return weapon;
}

slowfire::HealthObject* GunRig::AddTarget(const engine::Vector3& position, float health, int limbs, int bodyLayer)
{
    world.BeginBuild();
    GameObject* body = world.CreateGameObject("target");
    // The given position is the point on the ground. The body's centre lies 0.9 above it, so its
    // box of height 1.4 reaches from 0.2 to 1.6. The head's centre is 0.85 higher, at 1.75, and
    // with a radius of 0.15 it spans 1.6 to 1.9, resting on the body without overlapping it.
    body->transform().SetPosition(position + engine::Vector3(0.0f, 0.9f, 0.0f));
    body->SetLayer(bodyLayer);
    body->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.4f, 0.4f};
    auto* target = body->AddComponent<slowfire::HealthObject>();
    target->maxHealth = health;
    GameObject* head = world.CreateGameObject("head");
    head->transform().SetParent(&body->transform(), false);
    head->transform().SetLocalPosition({0.0f, 0.85f, 0.0f});
    head->SetLayer(kHeadLayer);
    head->AddComponent<engine::SphereCollider>()->radius = 0.15f;
    for (int i = 0; i < limbs; ++i) {
        GameObject* limb = world.CreateGameObject("limb");
        limb->transform().SetParent(&body->transform(), false);
        // Even limbs go to one side and odd ones to the other, and the whole-number division i / 2
        // puts each pair 0.5 lower: limb 0 is at (-0.4, 0.3), limb 1 at (0.4, 0.3) and limb 2 at
        // (-0.4, -0.2).
        limb->transform().SetLocalPosition({i % 2 == 0 ? -0.4f : 0.4f, 0.3f - 0.5f * static_cast<float>(i / 2), 0.0f});
        limb->SetLayer(bodyLayer);
        limb->AddComponent<engine::BoxCollider>()->size = {0.15f, 0.4f, 0.15f};
    }
    world.EndBuild();
    return target;
}

engine::GameObject* GunRig::AddWall(const engine::Vector3& position, const engine::Vector3& size, int layer)
{
    world.BeginBuild();
    GameObject* wall = world.CreateGameObject("wall");
    wall->transform().SetPosition(position);
    wall->SetLayer(layer);
    wall->AddComponent<engine::BoxCollider>()->size = size;
    world.EndBuild();
    return wall;
}

slowfire::Projectile* GunRig::Launch(BulletKind kind, const engine::Vector3& position, const engine::Vector3& direction,
                                     float speed, float damage, float range,
                                     const std::function<void(slowfire::Projectile&)>& configure)
{
    // Without a range in the scene, or when the pool has no bullet to give, Launch returns null,
    // so callers firing many bullets should check the result.
    GameObject* object = launcher ? launcher->GetPooledObject(static_cast<int>(kind)) : nullptr;
    if (!object)
        return nullptr;
    auto* bullet = object->GetComponent<slowfire::Projectile>();
    bullet->speed = speed;
    bullet->damage = damage;
    bullet->range = range;
    if (configure)
        configure(*bullet);
    object->transform().SetPositionAndRotation(position, engine::Quaternion::LookRotation(direction));
    // Activation comes last, so that the bullet starts with its speed, damage, range, configured
    // fields and pose already set.
    object->SetActive(true);
    return bullet;
}

int GunRig::ActiveWorldEffects(int entry) const
{
    const std::string name = "effect" + std::to_string(entry);
    int active = 0;
    // Looks through the children of the pool's object and tells entries apart by name, as copies
    // of one effect share it. The scene must have a range, since worldPool is made there.
    for (const engine::Transform* child : worldPool->transform().children())
        active += child->gameObject().activeSelf() && child->gameObject().name() == name ? 1 : 0;
    return active;
}

slowfire::Weapon* GunRig::AddReadyGun(slowfire::WeaponType type, const ConfigureGun& configure, int bullets)
{
    slowfire::Weapon* weapon = AddGun(type, configure, bullets);
    // One frame is run so that the gun has been through its first update before the test uses it.
    world.Step(kRigFrame);
    return weapon;
}

void GunRig::Pair(slowfire::Weapon& main, slowfire::Weapon& second)
{
    // Both indices and the mode are set before OnAkimbo is raised, so its listeners find the pair
    // complete: 1 for the main gun and 2 for the second.
    second.SetAkimboIndex(2);
    main.SetAkimboIndex(1);
    hands->SetInAkimboMode(true);
    slowfire::WeaponManager::OnAkimbo.Raise();
}

slowfire::Item* GunRig::PlaceGun(int weaponID, const engine::Vector3& position)
{
    // The id must be one from the catalogue. The result is dereferenced below, and entry 0, the
    // starting gun, has no template.
    const engine::Template* gunTemplate = assets.inventory.Find(weaponID);
    GameObject* gun = world.Instantiate(*gunTemplate, position, engine::Quaternion::identity());
    auto* item = gun->GetComponent<slowfire::Item>();
    item->DropWeapon(true, false);
    return item;
}

void GunRig::StepSeconds(float seconds, float frame)
{
    // Adding 0.5 rounds to the nearest whole frame. One second over 1/60 may come out slightly
    // below 60, and a plain cast would then step 59 frames.
    world.StepFrames(static_cast<int>(seconds / frame + 0.5f), frame);
}

void GunRig::FireShots(int shots, int limit)
{
    // shotsFired runs on through the rig's life, so the goal is counted from its present value.
    // With several guns firing in one frame the count can pass the goal.
    const int target = shotsFired + shots;
    slowfire::TouchInputManager::Fire = true;
    for (int frame = 0; frame < limit && shotsFired < target; ++frame)
        world.Step(kRigFrame);
    // Released whether the goal or the limit ended the loop, since the flag is static and would
    // otherwise stay set for whatever runs next.
    slowfire::TouchInputManager::Fire = false;
}

void GunRig::ManualReload(const slowfire::Weapon& gun)
{
    // The raise asks for the reload, and the loop then waits for this gun alone. If no reload
    // began, it returns without stepping; the frame cap keeps one that never ends from hanging the
    // test.
    slowfire::HoldOverdrive::OnHold.Raise();
    for (int frame = 0; frame < 100000 && gun.Magazine().IsReloading(); ++frame)
        world.Step(kRigFrame);
}

void GunRig::PressWeaponButton(float seconds)
{
    input().PressButton(kWeaponButton);
    StepSeconds(seconds);
    input().ReleaseButton(kWeaponButton);
    // The extra frame lets the game see the release before the caller checks its effect.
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
    // Empty hands give -1 and not 0, because 0 is the starting gun's id.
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
