/*
 * Checks three scene helpers: a switch that turns off contacts between two layers, a chooser that
 * moves a station to one of several places, and a component that eases an object round to an
 * angle. AddSwitch and AddStation set up the first two and return once the component has acted, so
 * a test can look at the outcome straight away. Bad setup is observed through the rig's captured
 * log.
 */
#include "PropRig.h"

#include "platform/math/Mathf.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "world/IgnoreCollision.h"
#include "world/RandomLocation.h"
#include "world/RotateMe.h"

#include <gtest/gtest.h>

#include <set>

using engine::GameObject;
using engine::Vector3;
using testing_support::PropRig;

namespace {

constexpr int kDebrisLayer = 21;

class PropHelpersTest : public ::testing::Test, protected PropRig {
protected:
    // The switch finds its layer by name, so the name has to be registered before a test adds one.
    PropHelpersTest() { engine::LayerMask::SetLayerName(kDebrisLayer, "Debris"); }

    slowfire::IgnoreCollision* AddSwitch(const char* layerName)
    {
        GameObject* object = world.CreateGameObject("switch");
        object->SetLayer(kPropLayer);
        auto* ignore = object->AddComponent<slowfire::IgnoreCollision>();
        ignore->layerName = layerName;
        // The layer name is assigned after the component is added, so the step comes last to let
        // the component act on it.
        world.Step(kFrame);
        return ignore;
    }

    // A station and places in a row along x, each turned its own way.
    slowfire::RandomLocation* AddStation(int places)
    {
        // No step follows the build, yet the tests read the station or the log at once: the first
        // choice is expected to be made by the time EndBuild returns.
        world.BeginBuild();
        station = world.CreateGameObject("station");
        auto* random = world.CreateGameObject("chooser")->AddComponent<slowfire::RandomLocation>();
        random->station = station;
        for (int i = 0; i < places; ++i) {
            GameObject* place = world.CreateGameObject("place");
            // Place i stands at x = 10(i + 1) with a yaw of 30(i + 1) degrees, so the third is at
            // 30 turned by 90 and the yaw can be checked from x alone.
            place->transform().SetPositionAndRotation({10.0f * static_cast<float>(i + 1), 0.0f, 0.0f},
                                                      engine::Quaternion::Euler({0.0f, 30.0f * static_cast<float>(i + 1), 0.0f}));
            random->locations.push_back(place);
        }
        world.EndBuild();
        return random;
    }

    GameObject* station = nullptr;
};

TEST_F(PropHelpersTest, SwitchTurnsOffContactsBetweenItsLayerAndTheNamedOne)
{
    ASSERT_FALSE(engine::Physics::GetIgnoreLayerCollision(kPropLayer, kDebrisLayer));
    AddSwitch("Debris");
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kPropLayer, kDebrisLayer));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(kPropLayer, 0));
}

TEST_F(PropHelpersTest, SwitchWithoutALayerNameIsLoggedAndChangesNothing)
{
    AddSwitch("");
    EXPECT_TRUE(log.Contains("IgnoreCollision 'switch': no layer name"));
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(kPropLayer, layer)) << layer;
}

TEST_F(PropHelpersTest, SwitchWithAnUnknownLayerIsLogged)
{
    AddSwitch("Nowhere");
    // Either level counts, since the test only needs the bad name to leave a trace.
    EXPECT_GT(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(kPropLayer, kDebrisLayer));
}

TEST_F(PropHelpersTest, StationMovesToOneOfThePlacesWithItsRotation)
{
    slowfire::RandomLocation* random = AddStation(3);
    std::set<float> reached;
    for (int draw = 0; draw < 30; ++draw) {
        const float x = station->transform().position().x;
        // Adding a half before the cut rounds to the nearest place: x = 20 gives 2.5 and then 2. A
        // station that never moved gives 0 and fails the next check.
        const int place = static_cast<int>(x / 10.0f + 0.5f);
        ASSERT_GE(place, 1);
        ASSERT_LE(place, 3);
        EXPECT_NEAR(station->transform().eulerAngles().y, 30.0f * static_cast<float>(place), 1e-3f);
        reached.insert(x);
        random->ChooseRandomLocation();
    }
    // With even odds, 30 draws miss one of the three places less than once in 50,000 runs.
    EXPECT_EQ(reached.size(), 3u) << "every place is drawn";
}

TEST_F(PropHelpersTest, EmptyPlaceListIsLoggedAndTheStationStays)
{
    AddStation(0);
    EXPECT_TRUE(log.Contains("RandomLocation 'chooser': no station or no locations"));
    EXPECT_EQ(station->transform().position(), Vector3::zero());
}

TEST_F(PropHelpersTest, TurnGoesTheShortWayToItsTargetAndSlowsNearIt)
{
    GameObject* sign = world.CreateGameObject("sign");
    auto* turn = sign->AddComponent<slowfire::RotateMe>();
    world.Step(kFrame);
    // The first frame covers a sixtieth of the 15 degrees to go, which is -0.25.
    EXPECT_NEAR(turn->currentAngle.y, -15.0f * kFrame, 1e-4f) << "through -15, not up through 180";

    // Starts at the whole turn, so the first measured step is sure to have a larger one to be
    // compared with.
    float lastStep = 15.0f;
    float previous = turn->currentAngle.y;
    for (int frame = 0; frame < 240; ++frame) {
        world.Step(kFrame);
        const float step = previous - turn->currentAngle.y;
        ASSERT_GT(step, 0.0f);
        ASSERT_LT(step, lastStep);
        lastStep = step;
        previous = turn->currentAngle.y;
    }
    // If each frame covers a sixtieth of what is left, 241 frames leave 15 * (59/60)^241, about
    // 0.26 degrees.
    EXPECT_NEAR(turn->currentAngle.y, -15.0f, 0.5f);
    // The transform may report the same heading as 345 rather than -15; DeltaAngle wraps the
    // difference, so both count as equal.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(sign->transform().eulerAngles().y, 345.0f), 0.0f, 0.5f);
}

} // namespace
