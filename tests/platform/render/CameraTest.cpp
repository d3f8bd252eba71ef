/*
 * Checks how a camera maps world points to pixels and back, which camera counts as the main one,
 * and when a renderer is visible. The fixture's camera sits at the origin looking along +z on a
 * 1000 by 500 screen, so expected pixels can be worked out by hand. Two tables drive the
 * projection and visibility cases. Other tests change the screen, the pose or the enabled flags
 * and query again without stepping the world.
 */
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Compares by component, so a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testing::Test {
protected:
    CameraTest()
    {
        eye = world.CreateGameObject("Eye");
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 90.0f; // tan(45) = 1: a point at depth d spans d up and 2d across
        Screen::Ensure(world).SetResolution(1000, 500);
    }

    World world;
    GameObject* eye = nullptr;
    Camera* camera = nullptr;
};

struct ScreenCase {
    const char* name;
    Vector3 world;
    Vector3 screen;
};

// Joins the fixture to the table rows; every row runs as a test of its own with a new world and
// camera.
class CameraProjectionTest : public CameraTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraProjectionTest, WorldPointsLandWhereTheyWereWorkedOutByHand)
{
    ExpectNear(camera->WorldToScreenPoint(GetParam().world), GetParam().screen);
}

// Pixels count from the bottom left and z is the depth. At depth 10 the half width is 20, so x =
// 10 gives 500 + 0.5 * 500 = 750. Behind the camera the division by a negative depth flips both
// axes: x = 10 lands at 250 and y = 5 at 125.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraProjectionTest,
    testing::Values(ScreenCase{"Centre", {0, 0, 10}, {500, 250, 10}},
                    ScreenCase{"HalfWayRight", {10, 0, 10}, {750, 250, 10}},
                    ScreenCase{"TopLeftCorner", {-20, 10, 10}, {0, 500, 10}},
                    ScreenCase{"QuarterDown", {0, -2.5f, 5}, {500, 125, 5}},
                    ScreenCase{"BehindCentre", {0, 0, -10}, {500, 250, -10}},
                    ScreenCase{"BehindAndRightIsMirroredLeft", {10, 5, -10}, {250, 125, -10}}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTest, FollowsTheScreenWhenItTurnsToPortrait)
{
    Screen::Ensure(world).SetResolution(500, 1000); // aspect 0.5: a point at depth d spans d/2 across
    EXPECT_EQ(camera->pixelWidth(), 500);
    // The vertical angle stays fixed and the width follows the aspect. At depth 10 the half width
    // is 5, so x = 2.5 gives 250 + 125 = 375, and y = 5 gives 500 + 250 = 750.
    ExpectNear(camera->WorldToScreenPoint({2.5f, 5, 10}), {375, 750, 10});
}

TEST_F(CameraTest, ATurnedAndMovedCameraProjectsFromItsOwnPose)
{
    eye->transform().SetPosition({1, 2, 3});
    eye->transform().SetRotation(Quaternion::Euler(0, 90, 0)); // looking along +x, right is -z
    ExpectNear(camera->WorldToScreenPoint({11, 2, 3}), {500, 250, 10});
    // From z = 3 to -7 is 10 to the right at depth 10, half of the half width of 20, hence 750.
    ExpectNear(camera->WorldToScreenPoint({11, 2, -7}), {750, 250, 10});
    ExpectNear(camera->WorldToScreenPoint({-9, 2, 3}), {500, 250, -10});
}

TEST_F(CameraTest, AScreenRayStartsOnTheNearPlaneAndGoesBackThroughItsPixel)
{
    eye->transform().SetPosition({0, 1, 0});
    eye->transform().SetRotation(Quaternion::Euler(20, 30, 0));
    const Ray centre = camera->ScreenPointToRay({500, 250, 0});
    ExpectNear(centre.direction, eye->transform().forward());
    // Only the centre ray starts straight ahead of the eye at the near distance; other pixels
    // start elsewhere on that plane.
    ExpectNear(centre.origin, eye->transform().position() + eye->transform().forward() * camera->nearClipPlane);
    const Ray corner = camera->ScreenPointToRay({100, 400, 0});
    // Every point along the ray must project to the pixel it came from, so a point 25 units out
    // should give 100, 400 again.
    const Vector3 back = camera->WorldToScreenPoint(corner.GetPoint(25.0f));
    EXPECT_NEAR(back.x, 100, 1e-2f);
    EXPECT_NEAR(back.y, 400, 1e-2f);
    EXPECT_GT(back.z, 0.0f);
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneElseTheFirstEnabled)
{
    EXPECT_EQ(Camera::main(), camera);
    GameObject* other = world.CreateGameObject("Player Camera");
    auto* tagged = other->AddComponent<Camera>();
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // The tag stays on the inactive object, so this shows that the tag alone is not enough to be
    // chosen.
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

struct VisibilityCase {
    const char* name;
    Vector3 position;
    float scale;
    bool visible;
};

class CameraVisibilityTest : public CameraTest, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(CameraVisibilityTest, ARendererIsVisibleWhileItsBoundsTouchTheFrustum)
{
    GameObject* box = world.CreateGameObject("Box");
    auto* renderer = box->AddComponent<Renderer>();
    box->transform().SetPosition(GetParam().position);
    box->transform().SetLocalScale(Vector3::one() * GetParam().scale);
    // With one camera in the world, the general question and the one about this camera must agree.
    EXPECT_EQ(renderer->isVisible(), GetParam().visible);
    EXPECT_EQ(renderer->IsVisibleFrom(*camera), GetParam().visible);
}

// Half the diagonal of a unit cube is 0.87. The side plane is x = 2z, so x = 22.5 at depth 10 lies
// 2.5 / sqrt(5) = 1.12 outside, too far for scale 1, but scale 4 reaches 3.46.
INSTANTIATE_TEST_SUITE_P(
    Bounds, CameraVisibilityTest,
    testing::Values(VisibilityCase{"InFront", {0, 0, 10}, 1, true}, VisibilityCase{"Behind", {0, 0, -10}, 1, false},
                    VisibilityCase{"PastTheFarPlane", {0, 0, 1002}, 1, false},
                    VisibilityCase{"JustOutsideTheRightEdge", {22.5f, 0, 10}, 1, false}, // 1.12 m off the side plane
                    VisibilityCase{"JustTouchingTheRightEdge", {21.5f, 0, 10}, 1, true}, // 0.67 m: within its radius
                    VisibilityCase{"BigEnoughToReachIn", {22.5f, 0, 10}, 4, true},
                    VisibilityCase{"AboveTheTopEdge", {0, 12, 10}, 1, false},
                    VisibilityCase{"CloserThanTheNearPlane", {0, 0, 0.1f}, 0.2f, false}),
    [](const testing::TestParamInfo<VisibilityCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTest, AHiddenRendererOrOneWithNoCameraIsNotVisible)
{
    GameObject* box = world.CreateGameObject("Box");
    auto* renderer = box->AddComponent<Renderer>();
    box->transform().SetPosition({0, 0, 10});
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->isVisible());
    // Enabled again first, so that the missing camera is the only reason left for the second
    // result.
    renderer->SetEnabled(true);
    eye->SetActive(false);
    EXPECT_FALSE(renderer->isVisible());
}

} // namespace
