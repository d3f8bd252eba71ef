/*
 * Raises the walk and camera-turn events with box colliders around the component and reads the
 * point it leaves in posToFire. The parameterised cases place one slab each beside or below a
 * component at the origin, and a separate test checks that a disabled component ignores both
 * events. posToFire is static and outlives each world, so a marker value is written to it before
 * the checks that an old result could satisfy. No frame is stepped anywhere: raising the event
 * must bring the point up to date by itself.
 */
#include "aiming/EnemyAimingPointDetection.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "player/CustomWalkerController.h"
#include "player/FPCameraController.h"

#include <gtest/gtest.h>

namespace aiming_tests {
namespace {

using engine::Vector3;
using slowfire::EnemyAimingPointDetection;

struct SurfaceCase {
    const char* name;
    Vector3 wallCentre; // a 0.2-thick slab facing the point; none when far away
    Vector3 expected;
};

class EnemyAimingPointTest : public testing::TestWithParam<SurfaceCase> {
protected:
    EnemyAimingPointTest()
    {
        world.BeginBuild();
        point = world.CreateGameObject("AimingPoint")->AddComponent<EnemyAimingPointDetection>();
        world.EndBuild();
    }

    void AddSlab(const Vector3& centre, const Vector3& size)
    {
        auto* box = world.CreateGameObject("Slab")->AddComponent<engine::BoxCollider>();
        box->transform().SetPosition(centre);
        box->size = size;
        box->ApplyShapeChange();
    }

    engine::World world;
    EnemyAimingPointDetection* point = nullptr;
};

TEST_P(EnemyAimingPointTest, TheFirstSurfaceToTheRightLeftOrBelowIsThePoint)
{
    const SurfaceCase& c = GetParam();
    // A slab to the side has its centre at y = 0 and is thin along x; the others lie below and are
    // thin along y.
    const bool side = c.wallCentre.y == 0.0f;
    AddSlab(c.wallCentre, side ? Vector3{0.2f, 2.0f, 2.0f} : Vector3{2.0f, 0.2f, 2.0f});
    EnemyAimingPointDetection::posToFire = Vector3{9.0f, 9.0f, 9.0f};
    slowfire::CustomWalkerController::OnTheMove.Raise();
    const Vector3 found = EnemyAimingPointDetection::posToFire;
    EXPECT_NEAR(found.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(found.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(found.z, c.expected.z, 1e-3f);
}

// The expected point is the slab's near face, 0.1 from its centre: 0.9 - 0.1 = 0.8 on the right.
// When that face is out of reach, at 1.1 to the side or 3.1 below, the result is the component's
// own position, the origin.
INSTANTIATE_TEST_SUITE_P(Surfaces, EnemyAimingPointTest,
                         testing::Values(SurfaceCase{"Right", {0.9f, 0.0f, 0.0f}, {0.8f, 0.0f, 0.0f}},
                                         SurfaceCase{"Left", {-0.6f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.0f}},
                                         SurfaceCase{"Below", {0.0f, -2.5f, 0.0f}, {0.0f, -2.4f, 0.0f}},
                                         SurfaceCase{"RightOutOfReach", {1.2f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                                         SurfaceCase{"BelowOutOfReach", {0.0f, -3.2f, 0.0f}, {0.0f, 0.0f, 0.0f}}),
                         [](const testing::TestParamInfo<SurfaceCase>& info) { return info.param.name; });

TEST(EnemyAimingPointListeningTest, RefreshesOnCameraTurnsOnlyWhileEnabled)
{
    engine::World world;
    world.BeginBuild();
    auto* point = world.CreateGameObject("AimingPoint")->AddComponent<EnemyAimingPointDetection>();
    world.EndBuild();
    auto* floor = world.CreateGameObject("Floor")->AddComponent<engine::BoxCollider>();
    // The floor's top is at -1.1 + 0.1 = -1.0, the height expected below.
    floor->transform().SetPosition({0.0f, -1.1f, 0.0f});
    floor->size = {4.0f, 0.2f, 4.0f};
    floor->ApplyShapeChange();

    slowfire::FPCameraController::OnCameraRot.Raise();
    EXPECT_NEAR(EnemyAimingPointDetection::posToFire->y, -1.0f, 1e-3f);

    point->SetEnabled(false);
    // If either event were still heard, the hit straight below would put x back to 0.
    EnemyAimingPointDetection::posToFire = Vector3{5.0f, 5.0f, 5.0f};
    slowfire::FPCameraController::OnCameraRot.Raise();
    slowfire::CustomWalkerController::OnTheMove.Raise();
    EXPECT_FLOAT_EQ(EnemyAimingPointDetection::posToFire->x, 5.0f);
}

} // namespace
} // namespace aiming_tests
