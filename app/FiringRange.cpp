#include "FiringRange.h"

#include "SceneShapes.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <array>
#include <string>

namespace slowfire {
namespace {

using engine::Color;
using engine::DrawShape;
using engine::Vector3;

constexpr float kHalfWidth = 15.0f;
constexpr float kNearWall = -10.0f;
constexpr float kFarWall = 30.0f;
constexpr float kWallHeight = 4.5f;
constexpr float kTargetRow = 24.0f;
constexpr float kFiringLine = 9.0f;
constexpr float kLaneSpacing = 4.0f;

constexpr Color kConcrete{0.56f, 0.56f, 0.58f, 1.0f};
constexpr Color kSideWall{0.80f, 0.70f, 0.55f, 1.0f};
constexpr Color kEndWall{0.55f, 0.64f, 0.72f, 1.0f};
constexpr Color kCover{0.42f, 0.44f, 0.47f, 1.0f};
constexpr Color kCrate{0.58f, 0.40f, 0.22f, 1.0f};
constexpr Color kStripe{0.95f, 0.80f, 0.10f, 1.0f};
constexpr Color kPost{0.20f, 0.21f, 0.23f, 1.0f};
constexpr Color kLamp{1.0f, 0.92f, 0.75f, 1.0f};
constexpr Color kGlass{0.65f, 0.85f, 0.95f, 0.28f};
constexpr Color kGunMetal{0.16f, 0.17f, 0.19f, 1.0f};
constexpr Color kAmmo{0.25f, 0.55f, 0.25f, 1.0f};

constexpr std::array<Color, FiringRange::kTargetCount> kTargetColors{{
    {0.90f, 0.18f, 0.15f, 1.0f},
    {0.95f, 0.55f, 0.10f, 1.0f},
    {0.95f, 0.90f, 0.20f, 1.0f},
    {0.25f, 0.80f, 0.30f, 1.0f},
    {0.20f, 0.70f, 0.95f, 1.0f},
    {0.75f, 0.30f, 0.90f, 1.0f},
}};

Color Glow(const Color& c, float strength) { return {c.r * strength, c.g * strength, c.b * strength, 1.0f}; }

float LaneX(int lane) { return (static_cast<float>(lane) - (FiringRange::kTargetCount - 1) * 0.5f) * kLaneSpacing; }

void BuildShell(engine::World& w)
{
    const float length = kFarWall - kNearWall;
    const float middle = (kFarWall + kNearWall) * 0.5f;
    AddShape(w, "Floor", DrawShape::Box, {0.0f, -0.1f, middle}, {2.0f * kHalfWidth, 0.2f, length}, kConcrete);
    for (float side : {-1.0f, 1.0f}) {
        AddShape(w, "Side Wall", DrawShape::Box, {side * (kHalfWidth + 0.25f), kWallHeight * 0.5f, middle},
                 {0.5f, kWallHeight, length}, kSideWall);
        // Lamp strips along the top of each side wall.
        for (float z = kNearWall + 5.0f; z < kFarWall; z += 10.0f)
            AddShape(w, "Lamp", DrawShape::Box, {side * (kHalfWidth - 0.05f), kWallHeight - 0.4f, z},
                     {0.12f, 0.12f, 3.0f}, kLamp, Glow(kLamp, 0.9f));
    }
    AddShape(w, "Far Wall", DrawShape::Box, {0.0f, kWallHeight * 0.5f, kFarWall + 0.25f},
             {2.0f * kHalfWidth + 1.0f, kWallHeight, 0.5f}, kEndWall);
    AddShape(w, "Near Wall", DrawShape::Box, {0.0f, kWallHeight * 0.5f, kNearWall - 0.25f},
             {2.0f * kHalfWidth + 1.0f, kWallHeight, 0.5f}, kEndWall);
    AddShape(w, "Firing Line", DrawShape::Box, {0.0f, 0.005f, kFiringLine + 0.6f}, {2.0f * kHalfWidth, 0.01f, 0.15f},
             kStripe, Glow(kStripe, 0.2f));
    // A berm behind the targets catches what misses them.
    AddShape(w, "Berm", DrawShape::Box, {0.0f, 0.6f, kTargetRow + 3.0f}, {2.0f * kHalfWidth, 1.2f, 2.0f}, kCover);
}

void BuildCover(engine::World& w)
{
    for (float x : {-9.0f, 0.0f, 9.0f})
        AddShape(w, "Low Cover", DrawShape::Box, {x, 0.55f, 4.0f}, {3.0f, 1.1f, 0.5f}, kCover);
    const std::array<Vector3, 5> crates{{{-12.0f, 0.5f, 14.0f}, {-11.0f, 0.5f, 15.2f}, {-11.6f, 1.5f, 14.6f},
                                         {11.0f, 0.5f, 16.0f}, {5.5f, 0.5f, 13.0f}}};
    for (const Vector3& at : crates)
        AddShape(w, "Crate", DrawShape::Box, at, Vector3::one(), kCrate);
    for (float x : {-4.5f, 4.5f})
        AddShape(w, "Barrel", DrawShape::Cylinder, {x, 0.6f, 17.0f}, {0.8f, 0.6f, 0.8f}, {0.30f, 0.42f, 0.62f, 1.0f});
    AddShape(w, "Glass Pane", DrawShape::Box, {-2.0f, 1.3f, 12.5f}, {3.0f, 2.6f, 0.04f}, kGlass);
}

void BuildWeaponStand(engine::World& w)
{
    const Vector3 stand = FiringRange::PickupPosition() + Vector3{1.5f, 0.0f, 0.0f};
    AddShape(w, "Weapon Stand", DrawShape::Box, stand + Vector3{0.0f, 0.45f, 0.0f}, {0.8f, 0.9f, 1.6f}, kCrate);
    AddShape(w, "Pickup SMG", DrawShape::Box, stand + Vector3{0.0f, 1.0f, -0.3f}, {0.12f, 0.16f, 0.6f}, kGunMetal,
             Glow(kStripe, 0.08f));
    AddShape(w, "Ammo Box", DrawShape::Box, stand + Vector3{0.0f, 1.0f, 0.45f}, {0.3f, 0.2f, 0.4f}, kAmmo);
}

void BuildTargets(engine::World& w)
{
    for (int lane = 0; lane < FiringRange::kTargetCount; ++lane) {
        const Vector3 plate = FiringRange::TargetPosition(lane);
        const Color& color = kTargetColors[static_cast<size_t>(lane)];
        const std::string name = "Training Target " + std::to_string(lane + 1);
        AddShape(w, name + " Post", DrawShape::Cylinder, {plate.x, 0.55f, plate.z + 0.1f}, {0.12f, 0.55f, 0.12f},
                 kPost);
        AddShape(w, name, DrawShape::Box, plate, {0.8f, 0.9f, 0.12f}, color, Glow(color, 0.25f));
        AddShape(w, name + " Head", DrawShape::Sphere, plate + Vector3{0.0f, 0.75f, 0.0f}, {0.4f, 0.4f, 0.4f}, color,
                 Glow(color, 0.35f));
    }
}

} // namespace

bool FiringRange::Build(engine::Scene&)
{
    engine::World& w = engine::World::Current();
    BuildShell(w);
    BuildCover(w);
    BuildWeaponStand(w);
    BuildTargets(w);
    return true;
}

Vector3 FiringRange::TargetPosition(int lane) { return {LaneX(lane), 1.55f, kTargetRow}; }

Vector3 FiringRange::LanePosition(int lane) { return {LaneX(lane), 0.0f, kFiringLine}; }

Vector3 FiringRange::PickupPosition() { return {11.5f, 0.0f, 0.0f}; }

} // namespace slowfire
