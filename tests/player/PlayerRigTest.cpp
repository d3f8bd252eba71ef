/*
 * Drives the player rig end to end: scripted touches on the HUD turn the camera, fire, walk and
 * dive, and the results are read from the walker, the camera, the shared state variable and static
 * events. A test loads the level with AddPlayer, which also lets the player settle for half a
 * second, and then steps frames of 0.02 seconds. The state variable reads 0 on the ground and 2
 * when falling. One test does without the level and raises the tap events by hand.
 */
#include "PlayerLevelFixture.h"

#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "player/CharacterMobileInput.h"
#include "player/CustomWalkerController.h"
#include "player/DoubleClick.h"
#include "player/FPCameraController.h"
#include "player/TouchInputManager.h"
#include "player/WallDetectorInDive.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace slowfire;
using namespace player_tests;
using testing_support::EventRecorder;

namespace {

class PlayerRigTest : public PlayerLevelTest {};

TEST_F(PlayerRigTest, DragOnTheLookFieldTurnsTheCameraByTheSensitivity)
{
    AddPlayer();
    TouchInputManager::Instance()->SetLookSensitivity(1.9f);
    script.TouchDown(1, kLookSpot);
    world.Step(kFrame);
    script.TouchMove(1, kLookSpot + Vector2{20, 0}); // 2 units of "Mouse X" at 0.1 per pixel
    world.Step(kFrame);
    script.TouchUp(1);
    Seconds(0.1f);
    // 2 units times the sensitivity 1.9 is 3.8; the remaining factors of 0.5 and 2.5 make it 4.75
    // degrees.
    EXPECT_NEAR(camera->GetCurrentYAngle(), 2.0f * 1.9f * 0.5f * 2.5f, 1e-3f);
}

TEST_F(PlayerRigTest, FireButtonHeldSetsTheFlagAndRaisesThePressOnce)
{
    AddPlayer();
    EventRecorder presses(TouchInputManager::OnFireInputPress);
    script.TouchDown(1, kFireButton);
    Seconds(0.5f);
    EXPECT_TRUE(TouchInputManager::Fire);
    // The finger is down for 25 frames, but the press event marks only the start of the hold.
    EXPECT_EQ(presses.count(), 1);
    script.TouchUp(1);
    Seconds(0.1f);
    EXPECT_FALSE(TouchInputManager::Fire);
    EXPECT_EQ(presses.count(), 1);
}

TEST_F(PlayerRigTest, JoystickWalksTheWalkerRelativeToTheCamera)
{
    AddPlayer();
    EventRecorder moves(CustomWalkerController::OnTheMove);
    // This finger stays down for the whole test, so the second leg below uses the same stick
    // position with a turned camera.
    script.TouchDown(1, kStickCentre + Vector2{kStickRadius, 0}); // full right
    Seconds(1.0f);
    EXPECT_NEAR(Feet().x, body->movementSpeed * 1.0f, 0.5f);
    EXPECT_NEAR(Feet().z, 0.0f, 0.05f);
    EXPECT_GT(moves.count(), 0);

    camera->SetRotationAngles(0.0f, -90.0f); // facing -x: right is now +z
    const Vector3 before = Feet();
    Seconds(1.0f);
    EXPECT_NEAR((Feet() - before).z, body->movementSpeed * 1.0f, 0.5f);
    EXPECT_EQ(characterState->RuntimeValue, 0); // grounded
}

class DiveAtTimeScaleTest : public PlayerRigTest, public testing::WithParamInterface<float> {};

TEST_P(DiveAtTimeScaleTest, DoubleTapOnReloadDivesForward)
{
    AddPlayer();
    EventRecorder doubleTaps(DoubleClick::OnDoubleTap);
    // The taps must be recognised on real time: at scale 0 the game stands still while they are
    // made. The scale goes back to 1 afterwards so that the dive can be seen to move.
    world.time.timeScale = GetParam();
    DoubleTapReload();
    Seconds(0.2f);
    EXPECT_EQ(doubleTaps.count(), 1);
    world.time.timeScale = 1.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 25; ++frame) {
        world.Step(kFrame);
        // The dive rises and falls again, so the peak is tracked over the 25 frames instead of
        // reading the height at the end.
        highest = std::max(highest, Feet().y);
    }
    EXPECT_GT(Feet().z, 2.0f);
    EXPECT_GT(highest, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, DiveAtTimeScaleTest, testing::Values(1.0f, 0.0f));

TEST(CharacterMobileInputTest, DoubleTapReleasedBeforeTheWalkerLooksStillReadsPressedOnce)
{
    engine::World world;
    world.BeginBuild();
    auto* input = world.CreateGameObject("Player")->AddComponent<CharacterMobileInput>();
    world.EndBuild();
    DoubleClick::OnDoubleTap.Raise();
    // Both events arrive with no frame between them, so the flag is already cleared when the
    // walker asks. The press is remembered apart from the flag, and the first read uses it up.
    DoubleClick::OnNoTouch.Raise();
    EXPECT_FALSE(input->isJumping);
    EXPECT_TRUE(input->IsJumpKeyPressed());
    EXPECT_FALSE(input->IsJumpKeyPressed());
}

TEST_F(PlayerRigTest, SlowDoubleTapDoesNotDive)
{
    AddPlayer();
    // A gap of 0.6 seconds is too long to count as a double tap; the default of 0.2 is short
    // enough.
    DoubleTapReload(0.6f);
    Seconds(1.0f);
    EXPECT_NEAR(Feet().z, 0.0f, 0.05f);
}

TEST_F(PlayerRigTest, DoubleTapWhileFallingDoesNotDive)
{
    // From a height of 20 the player is still in the air after the half second of settling, so the
    // taps fall within the drop.
    AddPlayer({0, 20, 0});
    ASSERT_EQ(characterState->RuntimeValue, 2); // falling
    DoubleTapReload();
    Seconds(2.0f);
    EXPECT_EQ(characterState->RuntimeValue, 0);
    // No forward movement even after landing shows that the double tap is not kept for later.
    EXPECT_NEAR(Feet().z, 0.0f, 0.05f);
}

TEST_F(PlayerRigTest, DiveLookingSixtyDegreesDownPushesHalfAsFar)
{
    AddPlayer();
    DoubleTapReload();
    world.Step(kFrame);
    // Taken one frame after the taps, and at the same moment in the second dive, so the ratio
    // compares like with like.
    const float levelPush = HorizontalMomentum().magnitude();
    Seconds(2.0f);

    // The first dive has moved the player forward, so both dives are made to start from the same
    // spot.
    body->Teleport({0, 0, 0});
    camera->SetRotationAngles(60.0f, 0.0f);
    Seconds(0.5f);
    DoubleTapReload();
    world.Step(kFrame);
    // Only the level part of the view direction pushes forward: cos 60 degrees = 0.5.
    EXPECT_NEAR(HorizontalMomentum().magnitude() / levelPush, 0.5f, 0.02f);
}

struct WallCase {
    const char* name;
    float pitch;
    bool obstacle; // the wall's layer is one that ends the dive
};

class DiveIntoWallTest : public PlayerRigTest, public testing::WithParamInterface<WallCase> {};

TEST_P(DiveIntoWallTest, WallInTheAirCancelsTheForwardPushOnlyOnTheObstacleLayers)
{
    AddPlayer({0, 0, 7.5f}); // 2 units short of the wall
    // An empty layer mask makes the same wall no obstacle, so the cases differ in detection and
    // not in geometry.
    if (!GetParam().obstacle)
        body->GetComponent<WallDetectorInDive>()->obstacleLayers = 0;
    camera->SetRotationAngles(GetParam().pitch, 0.0f);
    DoubleTapReload();
    Seconds(0.3f); // the push carries the player into the wall within 0.2 s // the push carries the player into the wall within 0.15 s
    if (GetParam().obstacle) {
        EXPECT_NEAR(body->GetMomentum().z, 0.0f, 1e-3f);
        // The upward part of the dive has to end along with the forward part; falling is allowed.
        EXPECT_LE(body->GetMomentum().y, 0.0f);
    } else {
        EXPECT_GT(body->GetMomentum().z, 2.0f);
    }
    Seconds(2.0f);
    EXPECT_EQ(characterState->RuntimeValue, 0); // back on the ground
    // The wall still holds the body back, even where it does not end the dive.
    EXPECT_LT(Feet().z, 9.75f);
}

INSTANTIATE_TEST_SUITE_P(Walls, DiveIntoWallTest,
                         testing::Values(WallCase{"LevelObstacle", 0.0f, true}, WallCase{"PitchedObstacle", 45.0f, true},
                                         WallCase{"OtherLayer", 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerRigTest, StateChangesAreSharedThroughTheVariableAndTheEvent)
{
    // The listener is built before the player is added, so it also hears the first change of
    // state, which happens while AddPlayer is settling.
    world.BeginBuild();
    auto* listener = world.CreateGameObject("StateWatch")->AddComponent<GameEventListener>();
    listener->Event = stateChanged;
    world.EndBuild();
    EventRecorder responses(listener->Response);
    AddPlayer({0, 3, 0});
    EXPECT_EQ(characterState->RuntimeValue, 0);
    EXPECT_EQ(responses.count(), 2); // falling (2) from the start, then grounded (0)
}

TEST_F(PlayerRigTest, PlayerRidesAPlatformRoundItsLoop)
{
    AddPlayer({30, 0.25f, 0});
    GameObject* platform = world.Find("MovingPlatform");
    // Measured once at the start and compared later on the loop; a constant offset means the
    // player neither slides nor lags behind.
    const Vector3 offset = Feet() - platform->transform().position();

    Seconds(2.0f); // up and on towards the far corner
    EXPECT_GT(platform->transform().position().y, 1.0f);
    ExpectNear(Feet() - platform->transform().position(), offset);
    Seconds(4.8f); // on to the far corner and back down to the start, resting there
    EXPECT_NEAR(platform->transform().position().y, 0.0f, 0.3f);
    ExpectNear(Feet() - platform->transform().position(), offset);
    EXPECT_EQ(characterState->RuntimeValue, 0);
}

TEST_F(PlayerRigTest, PlayerWalksOntoThePlatformRidesItLooksAndFires)
{
    AddPlayer({24, 0, 0});
    GameObject* platform = world.Find("MovingPlatform");
    script.TouchDown(1, kStickCentre + Vector2{kStickRadius, 0});
    Seconds(0.85f); // about 6 units to the platform's middle
    // Lifting the finger stops the walk over the platform, whose middle is at x = 30, six units
    // from the start.
    script.TouchUp(1);
    Seconds(0.3f);
    // The checks below mean nothing unless the player is on the platform, so the test stops here
    // if not.
    ASSERT_NEAR(Feet().x, 30.0f, 1.5f);
    EXPECT_NEAR(Feet().y - platform->transform().position().y, 0.25f, 0.05f); // stepped up onto it

    // Looking and firing use a finger each, held together while the platform moves.
    script.TouchDown(2, kLookSpot);
    world.Step(kFrame);
    script.TouchMove(2, kLookSpot + Vector2{0, -40}); // look down
    script.TouchDown(3, kFireButton);
    Seconds(1.5f);
    EXPECT_TRUE(TouchInputManager::Fire);
    // A positive angle looks down, as in the dive test at 60 degrees.
    EXPECT_GT(camera->GetCurrentXAngle(), 0.0f);
    EXPECT_GT(platform->transform().position().y, 1.0f); // it carries the player up
    EXPECT_NEAR(Feet().y - platform->transform().position().y, 0.25f, 0.05f);
}

} // namespace
