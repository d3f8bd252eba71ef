#pragma once
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/core/Template.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "records/PlayerLoadout.h"
#include "records/PlayerPerks.h"
#include "records/WeaponInventory.h"
#include "support/rig/EventLog.h"
#include "weapons/WeaponLevelStats.h"
#include "weapons/WeaponType.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace slowfire {
class AmmoManager;
class ComboBurstShot;
class ComboGrenadeShot;
class ComboTiming;
class HealthObject;
class HoldOverdrive;
class Item;
class LocationHitComboPattern;
class LocationHitManager;
class ObjectPooler;
class Projectile;
class TouchInputManager;
class TimeManager;
class Weapon;
class WeaponManager;
}

namespace testing_support {

constexpr float kRigFrame = 1.0f / 60.0f;

// Gun ids of the catalogue in GunAssets.
enum GunId { kPistol = 1, kRifle = 2, kShotgun = 3, kSmg = 4, kSniper = 5 };

// Layers of the range the rig builds, as the special bullets of GunAssets know them.
constexpr int kWallLayer = 8;
constexpr int kHeadLayer = 10;
constexpr int kBodyLayer = 11;
constexpr int kPropLayer = 13; // destructible, secret and resource props
constexpr int kPlayerLayer = 14;
constexpr int kShieldLayer = 17;

// The bullets the range's launcher holds, by pool entry.
enum class BulletKind { Plain, Pellet, Grenade, Explosive, Piercing };
// World-pool entries as the game scene has them: 0 surface impact, 1 blood, 2 second impact,
// 3 bullet stop, 4 shield spark, 5 blast, 6 explosive and 7 piercing projectiles.
constexpr int kWorldPoolEntries = 8;
constexpr int kBlastEffect = 5;

using ConfigureGun = std::function<void(slowfire::Weapon&)>;

// What a gun rig's objects point at, as shared assets and templates do in the game: declare it
// before the world, which it outlives. Holds the catalogue of guns (pistol, rifle, shotgun,
// SMG, sniper rifle) that the inventory scene builds its loadout from.
struct GunAssets {
    GunAssets();
    GunAssets(const GunAssets&) = delete;
    GunAssets& operator=(const GunAssets&) = delete;

    engine::LayerMask bulletHitscanMask = engine::LayerMask::DefaultRaycastLayers(); // of 'bullet' as built here
    std::array<slowfire::WeaponLevelStats, 3> levels; // a catalogue gun has all three, a gun of AddGun the first
    slowfire::WeaponLevelStats& level = levels[0];
    slowfire::PlayerPerks perks;
    // An idle state, a reload clip ending in a Reload event and the shots' "Fire".
    engine::AnimatorController gunAnimations;
    // What every gun fires, from a fixed pool: by default a Projectile with its graphic, which
    // flies its range and goes back to the pool.
    engine::Template bullet;
    // The special bullets, on the range's layers (blasts blocked by walls): the grenade and the
    // explosive bullet leave the blast effect, pellets and piercing bullets the surface impact.
    engine::Template rangeBullet; // a plain bullet that tells heads from bodies
    engine::Template pellet;
    engine::Template grenade;
    engine::Template explosive;
    engine::Template piercing;
    std::deque<engine::Template> worldEffects; // plain objects named "effect0".."effect5"
    std::deque<engine::Template> guns; // the catalogue, by entry
    slowfire::WeaponInventory inventory;
    slowfire::PlayerLoadout loadout;
    slowfire::SaveTemplate save;
    slowfire::FloatVariable ammoLeft;
    slowfire::FloatVariable autoAimEfficiency;
    slowfire::IntVariable inRun;
    slowfire::IntVariable unlockSlowMoCoolDown; // 0: slow motion has a cooldown
    slowfire::IntVariable overdriveState;
    ConfigureGun configureGun; // runs on every catalogue gun, before it wakes

    // Clip seconds: one real second at speed 8 in slow motion (scale 0.05).
    static constexpr float kReloadClipLength = 0.4f;
    static constexpr float kFireClipLength = 0.1f;
};

// The player's side of a fight built in code, as the game scene has it: the hands (the
// WeaponManager, under which guns are held) with the ammunition reserve; as the scene asks,
// the time manager (slow motion, its cooldown and the shot freezes), and the inventory: the
// weapon button fed by scripted input, the hands' main and second holders and pickup trigger,
// and the loadout built from the catalogue. Every gun has its own pool of bullets and an
// animated model whose reload clip ends in the Reload animation event.
class GunRig {
public:
    struct Scene {
        float reserve = 10000.0f;       // the ammunition reserve, full
        bool timeManager = false;
        bool inventory = false;         // with the time manager
        std::vector<int> defaultLoadout; // the inventory's, when the save holds none
        engine::GameObject* hands = nullptr; // carries the WeaponManager; a new object when null
        std::function<void(slowfire::TimeManager&)> configureTimeManager; // before it wakes
        // The firing range: the game controller's world pool and a launcher of every bullet kind.
        bool range = false;
        // Combos: the hit-location manager, and the fire button through the touch input.
        bool combos = false;
    };
    // A held gun with the parts of a timed combo: its Item, its hit-location pattern, its timing
    // challenge and a combo shot (a burst of its own bullets, or a grenade from its pool's
    // second entry).
    struct ComboGun {
        slowfire::Weapon* gun = nullptr;
        slowfire::Item* item = nullptr;
        slowfire::LocationHitComboPattern* pattern = nullptr;
        slowfire::ComboTiming* timing = nullptr;
        slowfire::ComboBurstShot* burst = nullptr;     // null for a grenade gun
        slowfire::ComboGrenadeShot* grenade = nullptr; // null for a burst gun
    };
    static Scene TimeScene(float reserve = 10000.0f);
    static Scene InventoryScene(std::vector<int> defaultLoadout, float reserve = 1000.0f);

    // Builds nothing yet: the assets may still be set, then Build.
    GunRig(engine::World& world, GunAssets& assets);
    // Builds 'scene' at once.
    GunRig(engine::World& world, GunAssets& assets, const Scene& scene);
    ~GunRig();
    GunRig(const GunRig&) = delete;
    GunRig& operator=(const GunRig&) = delete;

    // Wakes the scene's objects; the inventory also steps its first frame (the loadout is built).
    void Build(const Scene& scene);
    void BuildInventory(std::vector<int> defaultLoadout, float reserve = 1000.0f)
    {
        Build(InventoryScene(std::move(defaultLoadout), reserve));
    }

    // A held gun of one level under 'parent' (the hands when null), with its own pool of
    // 'bullets' bullets; 'configure' runs before the gun wakes, for fields read when it is
    // enabled. Its first frame is the next one stepped.
    slowfire::Weapon* AddGun(slowfire::WeaponType type = slowfire::WeaponType::AR, const ConfigureGun& configure = {},
                             int bullets = 64, engine::GameObject* parent = nullptr);
    // The same, and the gun's first frame is stepped.
    slowfire::Weapon* AddReadyGun(slowfire::WeaponType type = slowfire::WeaponType::AR,
                                  const ConfigureGun& configure = {}, int bullets = 64);
    // The same with a gun of class Gun (a BurstRifle, a Shotgun), whose pool holds 'bullet'
    // (the assets' plain bullet when null).
    template <class Gun>
    Gun* AddGunOf(slowfire::WeaponType type, const std::function<void(Gun&)>& configure = {}, int bullets = 64,
                  const engine::Template* bullet = nullptr, engine::GameObject* parent = nullptr)
    {
        world.BeginBuild();
        engine::GameObject* object = NewGunObject(parent);
        Gun* gun = object->AddComponent<Gun>();
        AddGunParts(*object, *gun, type, bullets, bullet);
        if (configure)
            configure(*gun);
        world.EndBuild();
        return gun;
    }

    // A combo gun (held, its first frame next), with a burst of 'burstBullets' 0.1 real seconds
    // apart, or a grenade.
    ComboGun AddComboGun(bool grenade = false, std::vector<int> pattern = {0, 0, 1}, int burstBullets = 5,
                         const ConfigureGun& configure = {});

    // A target of 'health' standing at 'position' (its feet): a body box on kBodyLayer, a head
    // on kHeadLayer and 'limbs' more boxes on the body layer, all colliders of one HealthObject.
    slowfire::HealthObject* AddTarget(const engine::Vector3& position, float health = 100.0f, int limbs = 0,
                                      int bodyLayer = kBodyLayer);
    // A static box on kWallLayer.
    engine::GameObject* AddWall(const engine::Vector3& position, const engine::Vector3& size, int layer = kWallLayer);
    // A bullet of the range's launcher at 'position' flying along 'direction', as a gun fires
    // it: fields first ('configure' last), then activation. Null when that kind has none free.
    slowfire::Projectile* Launch(BulletKind kind, const engine::Vector3& position, const engine::Vector3& direction,
                                 float speed = 100.0f, float damage = 40.0f, float range = 50.0f,
                                 const std::function<void(slowfire::Projectile&)>& configure = {});
    // Active objects of world-pool entry 'entry'.
    int ActiveWorldEffects(int entry) const;
    // Pairs two held guns as the inventory does when a second gun is taken up.
    void Pair(slowfire::Weapon& main, slowfire::Weapon& second);
    // A gun of the catalogue lying in the level at 'position' (the hands are at the origin).
    slowfire::Item* PlaceGun(int weaponID, const engine::Vector3& position);

    // Steps real seconds in frames of 'frame' real seconds.
    void StepSeconds(float seconds, float frame = kRigFrame);
    // Holds fire until 'shots' more shots went out (at most 'limit' frames).
    void FireShots(int shots, int limit = 10000);
    // A hold of the weapon button, then frames until the reload clip has ended (if it started).
    void ManualReload(const slowfire::Weapon& gun);
    // Presses the weapon button (inventory) for 'seconds' of real time, then releases it.
    void PressWeaponButton(float seconds);
    void Tap() { PressWeaponButton(0.1f); }
    // The fire button of the combo scene, down (a press) or up.
    void PressFire();
    void ReleaseFire();

    float TimeScale() const;
    slowfire::Weapon* HeldGun() const;
    int HeldId() const; // -1 without a held catalogue gun
    std::vector<int> LoadoutIds() const;
    engine::ScriptedInput& input(); // the inventory's

    engine::World& world;
    GunAssets& assets;
    slowfire::TimeManager* timeManager = nullptr;
    slowfire::HoldOverdrive* weaponButton = nullptr;
    slowfire::WeaponManager* hands = nullptr;
    slowfire::AmmoManager* ammo = nullptr;
    slowfire::ObjectPooler* worldPool = nullptr; // the range's
    slowfire::ObjectPooler* launcher = nullptr;  // the range's, one entry per BulletKind
    slowfire::LocationHitManager* hitManager = nullptr; // the combo scene's
    EventLog events; // the time manager's and the special magazine's events
    int shotsFired = 0;

private:
    engine::GameObject* NewGunObject(engine::GameObject* parent);
    void AddGunParts(engine::GameObject& object, slowfire::Weapon& gun, slowfire::WeaponType type, int bullets,
                     const engine::Template* bullet);
    void BuildRange();
    void BuildCombos();

    std::unique_ptr<engine::ScriptedInput> input_;
};

} // namespace testing_support
