#include "FiringRange.h"

#include "RangePlayer.h"
#include "RangeHud.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "progression/PlayerPerks.h"
#include "weapons/AmmoManager.h"
#include "weapons/HealthObject.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponLevelStats.h"

#include <array>
#include <cmath>
#include <string>

namespace slowfire {
namespace {

using engine::Color;
using engine::MeshKind;
using engine::Vector3;

constexpr float kHalfWidth = 15.0f;
constexpr float kNearWall = -10.0f;
constexpr float kFarWall = 30.0f;
constexpr float kWallHeight = 4.5f;
constexpr float kTargetRow = 24.0f;
constexpr float kFiringLine = 9.0f;
constexpr float kLaneSpacing = 4.0f;
constexpr float kCoverRow = 4.0f;
constexpr float kCoverHalfDepth = 0.25f;
constexpr std::array<float, 3> kCoverX{-9.0f, 0.0f, 9.0f};
constexpr float kCoverHalfWidth = 1.5f;
// Clear of the cover and of a walker's radius on either side.
constexpr std::array<float, 4> kCoverGapsX{-12.8f, -4.5f, 4.5f, 12.8f};
constexpr float kCoverClearance = 1.2f;

constexpr Color kConcrete{0.56f, 0.56f, 0.58f, 1.0f};
constexpr Color kSideWall{0.80f, 0.70f, 0.55f, 1.0f};
constexpr Color kEndWall{0.55f, 0.64f, 0.72f, 1.0f};
constexpr Color kCover{0.42f, 0.44f, 0.47f, 1.0f};
constexpr Color kCrate{0.58f, 0.40f, 0.22f, 1.0f};
constexpr Color kBarrel{0.30f, 0.42f, 0.62f, 1.0f};
constexpr Color kStripe{0.95f, 0.80f, 0.10f, 1.0f};
constexpr Color kPost{0.20f, 0.21f, 0.23f, 1.0f};
constexpr Color kLamp{1.0f, 0.92f, 0.75f, 1.0f};
constexpr Color kGlass{0.65f, 0.85f, 0.95f, 0.28f};
constexpr Color kGunMetal{0.16f, 0.17f, 0.19f, 1.0f};
constexpr Color kSight{0.9f, 0.3f, 0.1f, 1.0f};
constexpr Color kAmmo{0.25f, 0.55f, 0.25f, 1.0f};
constexpr Color kTracer{1.0f, 0.85f, 0.35f, 1.0f};

// The layers a bullet treats specially besides heads; the range has nothing on them, and
// left at 0 they would make every Default-layer surface a shield or a prop.
constexpr int kShieldLayer = 22;
constexpr int kSecretLayer = 20;
constexpr int kResourceLayer = 19;

// Training targets soak up any number of hits.
constexpr float kTargetHealth = 1.0e9f;
constexpr float kAmmoReserve = 100000.0f;

constexpr std::array<Color, FiringRange::kTargetCount> kTargetColors{{
    {0.90f, 0.18f, 0.15f, 1.0f},
    {0.95f, 0.55f, 0.10f, 1.0f},
    {0.95f, 0.90f, 0.20f, 1.0f},
    {0.25f, 0.80f, 0.30f, 1.0f},
    {0.20f, 0.70f, 0.95f, 1.0f},
    {0.75f, 0.30f, 0.90f, 1.0f},
}};

float LaneX(int lane) { return (static_cast<float>(lane) - (FiringRange::kTargetCount - 1) * 0.5f) * kLaneSpacing; }

} // namespace

FiringRange::FiringRange()
    : rifleLevel_(std::make_unique<WeaponLevelStats>()), perks_(std::make_unique<PlayerPerks>())
{
    rifleLevel_->defaultFireRate = 0.12f;
    rifleLevel_->maxEffectiveRange = 80.0f;
    rifleLevel_->bulletVelocity = 120.0f;
}
FiringRange::~FiringRange() = default;

bool FiringRange::Build(engine::World& world)
{
    world_ = &world;
    BuildShell();
    BuildCover();
    BuildWeaponStand();
    BuildTargets();
    return BuildPlayerAndControls(world);
}

bool FiringRange::BuildPlayerAndControls(engine::World& world)
{
    world_ = &world;
    BuildPlayer();
    RangeHud::Build(world);
    return true;
}

Vector3 FiringRange::TargetPosition(int lane) { return {LaneX(lane), 1.55f, kTargetRow}; }

Vector3 FiringRange::LanePosition(int lane) { return {LaneX(lane), 0.0f, kFiringLine}; }

Vector3 FiringRange::PickupPosition() { return {11.5f, 0.0f, 0.0f}; }

Vector3 FiringRange::NextWaypoint(const Vector3& from, const Vector3& to)
{
    const float nearSide = kCoverRow - kCoverHalfDepth - kCoverClearance;
    const float farSide = kCoverRow + kCoverHalfDepth + kCoverClearance;
    const bool crosses = (from.z < nearSide && to.z > farSide) || (from.z > farSide && to.z < nearSide);
    const bool inRow = from.z >= nearSide && from.z <= farSide;
    if (!crosses && !inRow)
        return to;
    float gap = kCoverGapsX[0];
    for (float x : kCoverGapsX)
        if (std::fabs(x - (from.x + to.x) * 0.5f) < std::fabs(gap - (from.x + to.x) * 0.5f))
            gap = x;
    if (inRow) // in the gap already: go straight through it
        return std::fabs(from.x - gap) < 0.5f ? to : Vector3{gap, 0.0f, from.z};
    return {gap, 0.0f, from.z < to.z ? nearSide : farSide};
}

engine::Material& FiringRange::AddMaterial(Color color, float glow)
{
    auto material = std::make_unique<engine::Material>();
    material->color = color;
    material->emissionColor = {color.r * glow, color.g * glow, color.b * glow, 1.0f};
    materials_.push_back(std::move(material));
    return *materials_.back();
}

engine::GameObject* FiringRange::AddBlock(std::string_view name, MeshKind mesh, Vector3 position, Vector3 size,
                                          engine::Material& material, bool solid)
{
    engine::GameObject* object = world_->CreateGameObject(name);
    object->transform().SetPosition(position);
    auto* renderer = object->AddComponent<engine::Renderer>();
    renderer->mesh = mesh;
    renderer->size = size;
    renderer->sharedMaterial = &material;
    if (solid)
        object->AddComponent<engine::BoxCollider>()->size = size;
    return object;
}

void FiringRange::BuildShell()
{
    const float length = kFarWall - kNearWall;
    const float middle = (kFarWall + kNearWall) * 0.5f;
    AddBlock("Floor", MeshKind::Box, {0.0f, -0.1f, middle}, {2.0f * kHalfWidth, 0.2f, length}, AddMaterial(kConcrete));
    engine::Material& sideWall = AddMaterial(kSideWall);
    engine::Material& lamp = AddMaterial(kLamp, 0.9f);
    for (float side : {-1.0f, 1.0f}) {
        AddBlock("Side Wall", MeshKind::Box, {side * (kHalfWidth + 0.25f), kWallHeight * 0.5f, middle},
                 {0.5f, kWallHeight, length}, sideWall);
        // Lamp strips along the top of each side wall.
        for (float z = kNearWall + 5.0f; z < kFarWall; z += 10.0f)
            AddBlock("Lamp", MeshKind::Box, {side * (kHalfWidth - 0.05f), kWallHeight - 0.4f, z}, {0.12f, 0.12f, 3.0f},
                     lamp, false);
    }
    engine::Material& endWall = AddMaterial(kEndWall);
    AddBlock("Far Wall", MeshKind::Box, {0.0f, kWallHeight * 0.5f, kFarWall + 0.25f},
             {2.0f * kHalfWidth + 1.0f, kWallHeight, 0.5f}, endWall);
    AddBlock("Near Wall", MeshKind::Box, {0.0f, kWallHeight * 0.5f, kNearWall - 0.25f},
             {2.0f * kHalfWidth + 1.0f, kWallHeight, 0.5f}, endWall);
    AddBlock("Firing Line", MeshKind::Box, {0.0f, 0.005f, kFiringLine + 0.6f}, {2.0f * kHalfWidth, 0.01f, 0.15f},
             AddMaterial(kStripe, 0.2f), false);
    // A berm behind the targets catches what misses them.
    AddBlock("Berm", MeshKind::Box, {0.0f, 0.6f, kTargetRow + 3.0f}, {2.0f * kHalfWidth, 1.2f, 2.0f},
             AddMaterial(kCover));
}

void FiringRange::BuildCover()
{
    engine::Material& cover = AddMaterial(kCover);
    for (float x : kCoverX)
        AddBlock("Low Cover", MeshKind::Box, {x, 0.55f, kCoverRow}, {2.0f * kCoverHalfWidth, 1.1f, 2.0f * kCoverHalfDepth},
                 cover);
    engine::Material& crate = AddMaterial(kCrate);
    const std::array<Vector3, 5> crates{{{-12.0f, 0.5f, 14.0f}, {-11.0f, 0.5f, 15.2f}, {-11.6f, 1.5f, 14.6f},
                                         {11.0f, 0.5f, 16.0f}, {5.5f, 0.5f, 13.0f}}};
    for (const Vector3& at : crates)
        AddBlock("Crate", MeshKind::Box, at, Vector3::one(), crate);
    engine::Material& barrel = AddMaterial(kBarrel);
    for (float x : {-4.5f, 4.5f})
        AddBlock("Barrel", MeshKind::Cylinder, {x, 0.6f, 17.0f}, {0.8f, 1.2f, 0.8f}, barrel);
    // Bullets fly on through glass.
    AddBlock("Glass Pane", MeshKind::Box, {-2.0f, 1.3f, 12.5f}, {3.0f, 2.6f, 0.04f}, AddMaterial(kGlass))
        ->SetTag("Brittlepane");
}

void FiringRange::BuildWeaponStand()
{
    const Vector3 stand = PickupPosition() + Vector3{1.5f, 0.0f, 0.0f};
    AddBlock("Weapon Stand", MeshKind::Box, stand + Vector3{0.0f, 0.45f, 0.0f}, {0.8f, 0.9f, 1.6f}, AddMaterial(kCrate));
    AddBlock("Pickup SMG", MeshKind::Box, stand + Vector3{0.0f, 1.0f, -0.3f}, {0.12f, 0.16f, 0.6f},
             AddMaterial(kGunMetal), false);
    AddBlock("Ammo Box", MeshKind::Box, stand + Vector3{0.0f, 1.0f, 0.45f}, {0.3f, 0.2f, 0.4f}, AddMaterial(kAmmo),
             false);
}

void FiringRange::BuildPlayer()
{
    engine::Material& tracer = AddMaterial(kTracer, 1.5f);
    bullet_ = {"Bullet", [this, &tracer](engine::World& w) { return BuildBullet(w, tracer); }};
    world_->CreateGameObject("AmmoManager")->AddComponent<AmmoManager>()->maxAmmo = kAmmoReserve;
    RangePlayer::Build(*world_, kSpawn,
                       {AddMaterial(kGunMetal), AddMaterial(kSight, 0.6f), bullet_, *rifleLevel_, *perks_});
}

// A bullet of the rifle's pool: its flight ray passes the player's own body, and its
// visible part is a glowing streak.
engine::GameObject* FiringRange::BuildBullet(engine::World& w, engine::Material& tracer) const
{
    engine::GameObject* bullet = w.CreateGameObject("Bullet");
    auto* projectile = bullet->AddComponent<Projectile>();
    projectile->headLayer = kHeadLayer;
    projectile->shieldLayer = kShieldLayer;
    projectile->destructibleLayer = kDestructibleLayer;
    projectile->secretLayer = kSecretLayer;
    projectile->ressourceLayer = kResourceLayer;
    projectile->hitscanMask =
        engine::LayerMask::DefaultRaycastLayers().value & ~engine::LayerMask::Of(RangePlayer::kPlayerLayer).value;
    engine::GameObject* streak = w.CreateGameObject("Streak");
    streak->transform().SetParent(&bullet->transform(), false);
    auto* renderer = streak->AddComponent<engine::Renderer>();
    renderer->size = {0.03f, 0.03f, 0.7f};
    renderer->sharedMaterial = &tracer;
    projectile->graphic = streak;
    return bullet;
}

void FiringRange::BuildTargets()
{
    engine::Material& post = AddMaterial(kPost);
    for (int lane = 0; lane < kTargetCount; ++lane) {
        const Vector3 plate = TargetPosition(lane);
        const Color& color = kTargetColors[static_cast<size_t>(lane)];
        const std::string name = "Training Target " + std::to_string(lane + 1);
        AddBlock(name + " Post", MeshKind::Cylinder, {plate.x, 0.55f, plate.z + 0.1f}, {0.12f, 1.1f, 0.12f}, post);
        engine::GameObject* body = AddBlock(name, MeshKind::Box, plate, {0.8f, 0.9f, 0.12f}, AddMaterial(color, 0.25f));
        body->AddComponent<HealthObject>()->maxHealth = kTargetHealth;
        engine::GameObject* head = AddBlock(name + " Head", MeshKind::Sphere, plate + Vector3{0.0f, kHeadAbovePlate, 0.0f},
                                            {0.4f, 0.4f, 0.4f}, AddMaterial(color, 0.35f));
        head->SetLayer(kHeadLayer);
        head->AddComponent<HealthObject>()->maxHealth = kTargetHealth;
    }
}

} // namespace slowfire
