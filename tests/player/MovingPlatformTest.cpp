/*
 * Steps a small physics world with a moving platform and a rider, and checks where both end up.
 * AddPlatform makes the kinematic platform, a trigger volume for riders as its child, and the
 * waypoints; AddRider makes a tagged body without gravity, so a change in its place comes from the
 * platform. Tests set the platform's fields before they let it travel, then run for a number of
 * seconds. The platform sets off for a rider, and what it does once the rider has gone depends on
 * GoBackAfterUse.
 */
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/MovingPlatformOnTrigger.h"
#include "player/TriggerAreaCheckParent.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace slowfire;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 50.0f; // one physics step a frame

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 4 x 4 platform with a rider volume on top, its waypoints, and riders made of boxes.
class MovingPlatformTest : public testing::Test {
protected:
    MovingPlatformTest() { engine::PhysicsWorld::Ensure(world); }

    MovingPlatformOnTrigger* AddPlatform(std::initializer_list<Vector3> path, const Vector3& start)
    {
        world.BeginBuild();
        GameObject* object = world.CreateGameObject("MovingPlatform");
        object->transform().SetPosition(start);
        object->AddComponent<engine::Rigidbody>()->isKinematic = true;
        object->AddComponent<engine::BoxCollider>()->size = {4.0f, 0.5f, 4.0f};
        GameObject* area = world.CreateGameObject("RiderArea");
        area->transform().SetParent(&object->transform(), false);
        auto* volume = area->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        // The volume reaches from 0.25 to 2.25 above the platform's centre, starting at its top
        // face, so a rider placed 1 above is inside.
        volume->size = {4.0f, 2.0f, 4.0f};
        volume->center = {0.0f, 1.25f, 0.0f};
        area->AddComponent<TriggerAreaCheckParent>();
        auto* platform = object->AddComponent<MovingPlatformOnTrigger>();
        int index = 0;
        for (const Vector3& point : path) {
            // Waypoints aren't children of the platform, or they would move along with it; their
            // order in the path is their index.
            GameObject* waypoint = world.CreateGameObject("Waypoint" + std::to_string(index++));
            waypoint->transform().SetPosition(point);
            platform->waypoints.emplace_back(waypoint);
        }
        world.EndBuild();
        return platform;
    }

    // A tagged body floating at 'position' (no gravity, so only the platform moves it).
    engine::Rigidbody* AddRider(const Vector3& position, int colliders = 1)
    {
        world.BeginBuild();
        GameObject* object = world.CreateGameObject("Rider");
        object->SetTag("Player");
        object->transform().SetPosition(position);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->constraints = engine::kFreezeRotation;
        // The boxes are 0.5 high and 0.3 apart, so two of them overlap, and both lie in the rider
        // volume.
        for (int i = 0; i < colliders; ++i) {
            auto* box = object->AddComponent<engine::BoxCollider>();
            box->size = {0.5f, 0.5f, 0.5f};
            box->center = {0.0f, 0.3f * static_cast<float>(i), 0.0f};
        }
        world.EndBuild();
        return body;
    }

    Vector3 PlatformPosition() const { return world.Find("MovingPlatform")->transform().position(); }
    // Adding 0.5 rounds to the nearest step, so a quotient that falls just short of 15 still gives
    // 15 steps.
    void Seconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    engine::World world;
};

TEST_F(MovingPlatformTest, RiderCarriedRoundALoopEndsWhereThePlatformIs)
{
    MovingPlatformOnTrigger* platform =
        AddPlatform({{10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}}, {0, 0, 0});
    platform->waitTime = 0.5f;
    platform->movementSpeed = 5.0f;
    engine::Rigidbody* rider = AddRider({0.5f, 1.0f, 0.5f});
    Seconds(1.0f);
    // Taken once the platform is moving, and used below to show that the rider neither slips nor
    // drifts.
    const Vector3 offset = rider->position() - PlatformPosition();

    // It leaves its first corner at 0.5 s, rests at the next from 2.5 s to 3 s, and is back
    // at 10 s (four sides of 2 s, three pauses), resting there for 0.5 s.
    Seconds(1.75f);
    // 2.75 s have passed, halfway through the rest at the first waypoint.
    ExpectNear(PlatformPosition(), {10, 0, 0}, 0.2f);
    ExpectNear(rider->position() - PlatformPosition(), offset, 0.05f);
    Seconds(7.5f);
    // 10.25 s have passed, halfway through the rest at the starting corner.
    ExpectNear(PlatformPosition(), {0, 0, 0}, 0.2f);
    ExpectNear(rider->position() - PlatformPosition(), offset, 0.05f);
    EXPECT_TRUE(platform->isOnPlatform);
}

TEST_F(MovingPlatformTest, PlatformWaitsForItsFirstRider)
{
    AddPlatform({{10, 0, 0}, {0, 0, 0}}, {0, 0, 0});
    Seconds(3.0f);
    ExpectNear(PlatformPosition(), {0, 0, 0});
    MovingPlatformOnTrigger* platform = world.Find("MovingPlatform")->GetComponent<MovingPlatformOnTrigger>();
    platform->waitTime = 0.0f;
    AddRider({0, 1, 0});
    Seconds(0.2f);
    EXPECT_GT(PlatformPosition().x, 0.0f);
}

TEST_F(MovingPlatformTest, RiderMovesByThePlatformsOwnDisplacementOnTheSnappingStep)
{
    MovingPlatformOnTrigger* platform = AddPlatform({{0.1f, 0, 0}, {0, 0, 0}}, {0, 0, 0});
    platform->reverseDirection = true;
    engine::Rigidbody* rider = AddRider({0, 1, 0});
    // The first move snaps onto the last waypoint where it stands, then it pauses, then it
    // heads for waypoint 0, 0.1 away: less than one step (10 units/s x 0.02 s).
    Seconds(1.5f);
    ExpectNear(PlatformPosition(), {0.1f, 0, 0});
    // The full step of 0.2 would carry the rider too far: it has to get the 0.1 the platform
    // really moved.
    ExpectNear(rider->position(), {0.1f, 1, 0});
}

TEST_F(MovingPlatformTest, ReversedOneWayPlatformStopsForGoodAtWaypointZero)
{
    MovingPlatformOnTrigger* platform = AddPlatform({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, {10, 0, 0});
    platform->reverseDirection = true;
    platform->OneWay = true;
    platform->waitTime = 0.2f;
    AddRider({10, 1, 0});
    Seconds(5.0f);
    ExpectNear(PlatformPosition(), {0, 0, 0});
    EXPECT_TRUE(platform->reachLastCheckpoint);
    // A second long run shows that the platform doesn't wrap round to the last waypoint and set
    // off again.
    Seconds(5.0f);
    ExpectNear(PlatformPosition(), {0, 0, 0});
}

TEST_F(MovingPlatformTest, ForwardOneWayPlatformStopsAtItsLastWaypoint)
{
    MovingPlatformOnTrigger* platform = AddPlatform({{0, 0, 0}, {5, 0, 0}}, {0, 0, 0});
    platform->OneWay = true;
    AddRider({0, 1, 0});
    Seconds(5.0f);
    ExpectNear(PlatformPosition(), {5, 0, 0});
    EXPECT_EQ(platform->currentWaypointIndex, 1);
    EXPECT_TRUE(platform->reachLastCheckpoint);
}

TEST_F(MovingPlatformTest, LeftPlatformWithoutGoingBackStopsAndGoesOnWhenARiderReturns)
{
    MovingPlatformOnTrigger* platform = AddPlatform({{20, 0, 0}, {0, 0, 0}}, {0, 0, 0});
    platform->waitTime = 0.0f;
    engine::Rigidbody* rider = AddRider({0, 1, 0});
    // At 10 units/s it is about 5 units along a leg of 20, so it stops between waypoints.
    Seconds(0.5f);
    rider->gameObject().SetActive(false);
    Seconds(0.1f);
    const Vector3 stoppedAt = PlatformPosition();
    Seconds(1.0f);
    ExpectNear(PlatformPosition(), stoppedAt);
    EXPECT_FALSE(platform->isOnPlatform);

    // Moved while switched off, so it comes back already over the platform.
    rider->gameObject().transform().SetPosition(stoppedAt + Vector3{0, 1, 0});
    rider->gameObject().SetActive(true);
    Seconds(0.5f);
    EXPECT_GT(PlatformPosition().x, stoppedAt.x + 1.0f);
}

TEST_F(MovingPlatformTest, GoBackAfterUseTravelsOnThenParksAtTheResetWaypoint)
{
    MovingPlatformOnTrigger* platform = AddPlatform({{0, 0, 0}, {0, 0, 5}, {10, 0, 5}}, {0, 0, 0});
    platform->GoBackAfterUse = true;
    platform->resetPosIndex = 0;
    engine::Rigidbody* rider = AddRider({0, 1, 0});
    Seconds(0.5f); // on its way to waypoint 2 (it starts by heading for the last one)
    world.Destroy(&rider->gameObject());
    Seconds(0.1f);
    EXPECT_FALSE(platform->isOnPlatform);
    // Long enough to finish the leg of about 11.2 units to waypoint 2 and come back to waypoint 0.
    Seconds(3.0f);
    ExpectNear(PlatformPosition(), {0, 0, 0});
    // Further time shows that it stays parked, with no rider to start it again.
    Seconds(2.0f);
    ExpectNear(PlatformPosition(), {0, 0, 0});
}

TEST_F(MovingPlatformTest, BodyWithTwoCollidersRidesOnce)
{
    MovingPlatformOnTrigger* platform = AddPlatform({{10, 0, 0}, {0, 0, 0}}, {0, 0, 0});
    platform->waitTime = 0.0f;
    engine::Rigidbody* rider = AddRider({0, 1, 0}, 2);
    Seconds(0.6f);
    auto* area = world.Find("RiderArea")->GetComponent<TriggerAreaCheckParent>();
    EXPECT_EQ(area->Riders().size(), 1u);
    // Both boxes belong to one body; carried once per box, it would be ahead of the platform by
    // the distance travelled.
    EXPECT_NEAR(rider->position().x - PlatformPosition().x, 0.0f, 1e-3f);
}

TEST_F(MovingPlatformTest, DestroyedRiderLeavesTheList)
{
    AddPlatform({{10, 0, 0}, {0, 0, 0}}, {0, 0, 0});
    engine::Rigidbody* rider = AddRider({0, 1, 0});
    Seconds(0.2f);
    auto* area = world.Find("RiderArea")->GetComponent<TriggerAreaCheckParent>();
    ASSERT_EQ(area->Riders().size(), 1u);
    // This destroys the Rigidbody component alone, not its game object, so the list has to drop
    // the body without the box leaving the volume.
    world.Destroy(rider);
    world.Step(kFrame);
    EXPECT_TRUE(area->Riders().empty());
}

TEST_F(MovingPlatformTest, OutOfRangeResetWaypointIsClampedAndLogged)
{
    engine::LogCapture log;
    MovingPlatformOnTrigger* platform = AddPlatform({{5, 0, 0}, {0, 0, 0}}, {0, 0, 0});
    // With two waypoints the highest index is 1, so 7 is brought down to 1 on the first step.
    platform->resetPosIndex = 7;
    world.Step(kFrame);
    EXPECT_EQ(platform->resetPosIndex, 1);
    EXPECT_TRUE(log.Contains("resetPosIndex"));
}

TEST_F(MovingPlatformTest, PlatformWithoutSpeedStaysPut)
{
    // Neither waypoint is at the start, and a rider is there, so the zero speed is what holds the
    // platform.
    MovingPlatformOnTrigger* platform = AddPlatform({{5, 0, 0}, {3, 0, 0}}, {0, 0, 0});
    platform->movementSpeed = 0.0f;
    AddRider({0, 1, 0});
    Seconds(2.0f);
    ExpectNear(PlatformPosition(), {0, 0, 0});
}

TEST_F(MovingPlatformTest, PlatformWithoutWaypointsWarnsOnceAndNeverMoves)
{
    // The capture comes before the platform, so a warning given while it is built is counted as
    // well; 2 s are 100 steps, which must not repeat it.
    engine::LogCapture log;
    AddPlatform({}, {1, 0, 0});
    AddRider({1, 1, 0});
    Seconds(2.0f);
    EXPECT_EQ(log.Count("No waypoints have been assigned to 'MovingPlatform'!"), 1);
    ExpectNear(PlatformPosition(), {1, 0, 0});
}

} // namespace
