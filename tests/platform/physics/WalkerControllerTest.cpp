/*
 * Runs a walker through a simulated world and checks its states, speed, feet position and
 * momentum. The fixture supplies a ground box and a scripted input; a test adds a walker, waits
 * for a state, changes the input fields and steps on. The input is read while the world steps, so
 * a change shows only after the next Step. Distances follow from the fixed step of 0.02 s, which
 * makes 50 steps one second. The cases cover slopes, steps, walls, jumps, teleports and derived
 * walkers.
 */
#include "platform/physics/WalkerController.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterInput.h"
#include "platform/physics/Mover.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Tests write the fields and the walker reads them through the overrides. A value holds until it
// is changed, so leaving jump true stands for a key held down.
class ScriptedInput : public CharacterInput {
public:
    float horizontal = 0.0f;
    float vertical = 0.0f;
    bool jump = false;

    float GetHorizontalMovementInput() override { return horizontal; }
    float GetVerticalMovementInput() override { return vertical; }
    bool IsJumpKeyPressed() override { return jump; }
};

using State = WalkerController::ControllerState;

class WalkerControllerTest : public testing::Test {
protected:
    // The box is 1 high and centred at -0.5, so its top is at y = 0 and feet on it are expected at
    // height 0.
    WalkerControllerTest() { AddBox("Ground", {0, -0.5f, 0}, {100, 1, 100}); }

    GameObject* AddBox(const std::string& name, const Vector3& position, const Vector3& size)
    {
        GameObject* object = world.CreateGameObject(name);
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->ApplyShapeChange();
        return object;
    }
    template <class Walker = WalkerController>
    Walker* AddWalker(const Vector3& feet)
    {
        GameObject* object = world.CreateGameObject("Player");
        object->transform().SetPosition(feet);
        // The input goes on before the walker, which logs a missing input as soon as it is added.
        // The member is overwritten by every call, so a test with two walkers must save the first
        // pointer.
        input = object->AddComponent<ScriptedInput>();
        object->AddComponent<Mover>();
        return object->AddComponent<Walker>();
    }
    void Step(int steps = 1) { world.StepFrames(steps, 0.02f); }
    // Steps until the walker is in 'state', at most 'limit' steps.
    bool StepUntil(const WalkerController& walker, State state, int limit = 500)
    {
        // The state is tested before stepping, so a walker already in it returns true with no time
        // passed. A new walker can report Grounded while still in the air; tests that drop one
        // therefore call Step first.
        for (int i = 0; i < limit; ++i) {
            if (walker.GetCurrentState() == state)
                return true;
            Step();
        }
        return walker.GetCurrentState() == state;
    }
    Vector3 Feet(const WalkerController& walker) const { return walker.transform().position(); }

    World world;
    ScriptedInput* input = nullptr;
};

TEST_F(WalkerControllerTest, StandsOnFlatGroundWithoutSinkingOrJitter)
{
    WalkerController* walker = AddWalker({0, 0.2f, 0});
    ASSERT_TRUE(StepUntil(*walker, State::Grounded));
    // These steps let the walker settle before the tight per-step tolerances apply.
    Step(10);
    for (int i = 0; i < 200; ++i) {
        Step();
        ASSERT_EQ(walker->GetCurrentState(), State::Grounded);
        ASSERT_NEAR(Feet(*walker).y, 0.0f, 1e-4f) << "step " << i;
        ASSERT_NEAR(Feet(*walker).x, 0.0f, 1e-5f);
        ASSERT_NEAR(Feet(*walker).z, 0.0f, 1e-5f);
    }
}

TEST_F(WalkerControllerTest, WalksAtMovementSpeedRelativeToTheCamera)
{
    WalkerController* walker = AddWalker({0, 0, 0});
    GameObject* camera = world.CreateGameObject("Camera");
    // The yaw of 90 makes forward input move along +x. The pitch of 30 must not shorten the
    // movement: 50 steps of 0.02 s at speed 7 still cover 7 units.
    camera->transform().SetEulerAngles({30, 90, 0}); // looking down and to the right
    walker->cameraTransform = camera;
    ASSERT_TRUE(StepUntil(*walker, State::Grounded));
    input->vertical = 1.0f;
    Step(); // the first step sets the speed
    const Vector3 start = Feet(*walker);
    Step(50);
    const Vector3 moved = Feet(*walker) - start;
    EXPECT_NEAR(moved.x, 7.0f, 0.05f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_NEAR(Feet(*walker).y, 0.0f, 1e-4f);
    EXPECT_NEAR(walker->GetMovementVelocity().magnitude(), 7.0f, 1e-4f);
}

TEST_F(WalkerControllerTest, FallsOffALedgeAndLandsOnTheFloorBelow)
{
    world.Destroy(world.Find("Ground"));
    AddBox("Ledge", {0, 2.5f, 0}, {4, 1, 4}); // top at 3, edge at z = 2
    AddBox("Floor", {0, -0.5f, 0}, {100, 1, 100});
    WalkerController* walker = AddWalker({0, 3, 0});
    int landings = 0;
    float landingSpeed = 0.0f;
    // A local struct cannot use the enclosing function's local variables, so it holds pointers to
    // them.
    struct Listener {
        int* landings;
        float* speed;
        void Landed(Vector3 momentum)
        {
            ++*landings;
            *speed = momentum.y;
        }
    } listener{&landings, &landingSpeed};
    walker->OnLand.Add(&listener, &Listener::Landed);
    ASSERT_TRUE(StepUntil(*walker, State::Grounded));
    EXPECT_NEAR(Feet(*walker).y, 3.0f, 1e-3f);
    // Drops a landing that may have been counted while settling on the ledge, so the later count
    // covers the fall alone.
    landings = 0;
    input->vertical = 1.0f;
    ASSERT_TRUE(StepUntil(*walker, State::Falling, 100));
    EXPECT_GT(Feet(*walker).z, 2.0f);
    input->vertical = 0.0f;
    ASSERT_TRUE(StepUntil(*walker, State::Grounded, 200));
    EXPECT_EQ(landings, 1);
    // The listener gets the momentum of the impact, still pointing down, while the walker's own
    // vertical momentum reads 0 once it stands on the floor.
    EXPECT_LT(landingSpeed, -5.0f);
    Step(5);
    EXPECT_NEAR(Feet(*walker).y, 0.0f, 1e-3f);
    EXPECT_EQ(walker->GetMomentum().y, 0.0f);
}

TEST_F(WalkerControllerTest, JumpGoesThroughJumpingRisingFallingAndGrounded)
{
    WalkerController* walker = AddWalker({0, 0, 0});
    ASSERT_TRUE(StepUntil(*walker, State::Grounded));
    std::vector<State> states{walker->GetCurrentState()};
    float highest = 0.0f;
    input->jump = true;
    for (int i = 0; i < 200; ++i) {
        Step();
        highest = std::max(highest, Feet(*walker).y);
        // Only changes are recorded, so 200 steps shrink to the sequence of states. As the key
        // stays down throughout, a second jump would add entries and fail the comparison.
        if (walker->GetCurrentState() != states.back())
            states.push_back(walker->GetCurrentState());
    }
    const std::vector<State> expected{State::Grounded, State::Jumping, State::Rising, State::Falling, State::Grounded};
    EXPECT_EQ(states, expected);
    EXPECT_GT(highest, 2.0f);
    EXPECT_NEAR(Feet(*walker).y, 0.0f, 1e-3f);

    // Held through the landing, the key is locked: no second jump until it is pressed again.
    Step(20);
    EXPECT_EQ(walker->GetCurrentState(), State::Grounded);
    input->jump = false;
    // The walker must see the key released for a step before a new press counts; without this Step
    // it would never notice the change.
    Step();
    input->jump = true;
    Step();
    EXPECT_EQ(walker->GetCurrentState(), State::Jumping);
}

TEST_F(WalkerControllerTest, SlidesDownASlopeSteeperThanTheLimit)
{
    world.Destroy(world.Find("Ground"));
    GameObject* slope = AddBox("Slope", {0, 0, 0}, {10, 1, 20});
    // The tilt gives a 60 degree face, above the limit of 45 set below. Since it rises towards +z,
    // sliding down has to lower both y and z.
    slope->transform().SetEulerAngles({-60, 0, 0}); // rises towards +z
    WalkerController* walker = AddWalker({0, 3, -0.5f});
    walker->slopeLimit = 45.0f;
    ASSERT_TRUE(StepUntil(*walker, State::Sliding, 100));
    const Vector3 start = Feet(*walker);
    Step(10);
    EXPECT_EQ(walker->GetCurrentState(), State::Sliding);
    EXPECT_LT(Feet(*walker).y, start.y - 0.05f);
    EXPECT_LT(Feet(*walker).z, start.z);
}

TEST_F(WalkerControllerTest, ClimbsAStepBelowTheStepHeightButNotAbove)
{
    AddBox("Low step", {-3, 0.15f, 12}, {2, 0.3f, 20}); // top at 0.3, from z = 2
    AddBox("High step", {3, 0.3f, 12}, {2, 0.6f, 20});  // top at 0.6
    WalkerController* low = AddWalker({-3, 0, 0});
    // The second AddWalker replaces the input member, so the first walker's input is kept here.
    // Both walkers then run side by side in the same steps, 6 units apart in x.
    ScriptedInput* lowInput = input;
    WalkerController* high = AddWalker({3, 0, 0});
    ASSERT_TRUE(StepUntil(*high, State::Grounded));
    lowInput->vertical = 1.0f;
    input->vertical = 1.0f;
    // 60 steps at speed 7 would cover 8.4 units on open ground, far more than the 2 units to the
    // front of the boxes.
    Step(60);
    EXPECT_NEAR(Feet(*low).y, 0.3f, 1e-3f);
    EXPECT_GT(Feet(*low).z, 3.0f);
    EXPECT_NEAR(Feet(*high).y, 0.0f, 0.05f);
    EXPECT_LT(Feet(*high).z, 2.0f) << "the 0.6 step is a wall";
}

TEST_F(WalkerControllerTest, NoTunnellingThroughAThinWallAtFullSpeedOrInADive)
{
    AddBox("Wall", {0, 1, 3}, {10, 4, 0.2f});
    WalkerController* walker = AddWalker({0, 0, 0});
    ASSERT_TRUE(StepUntil(*walker, State::Grounded));
    input->vertical = 1.0f;
    Step(100);
    // The wall is 0.2 thick and centred at z = 3, so its near face is at 2.9. The feet must stop
    // at least 0.45 before it.
    EXPECT_LT(Feet(*walker).z, 2.9f - 0.45f);

    walker->Teleport({0, 0.5f, 0});
    // At 60 units per second one step covers 1.2 units, six times the thickness of the wall.
    // Testing only the end position of a step would miss it, so the position is checked after
    // every step.
    walker->SetMomentum({0, 2, 60});
    for (int i = 0; i < 100; ++i) {
        Step();
        ASSERT_LT(Feet(*walker).z, 2.9f) << "step " << i;
    }
}

TEST_F(WalkerControllerTest, GravityZeroAndNoMomentumFreezeTheWalkerInTheAir)
{
    WalkerController* walker = AddWalker({0, 10, 0});
    Step(10);
    ASSERT_EQ(walker->GetCurrentState(), State::Falling);
    walker->gravity = 0.0f;
    // Both changes are needed: without gravity the walker would still drift on with the momentum
    // gathered in the ten steps of falling.
    walker->SetMomentum(Vector3::zero());
    Step();
    const Vector3 frozen = Feet(*walker);
    Step(100);
    EXPECT_EQ(Feet(*walker), frozen);

    // Falling again shows that the walker was only held still and can resume from there.
    walker->gravity = 30.0f;
    ASSERT_TRUE(StepUntil(*walker, State::Grounded, 200));
    EXPECT_NEAR(Feet(*walker).y, 0.0f, 1e-3f);
}

TEST_F(WalkerControllerTest, ColliderHeightCanBeSetAndTeleportPlacesTheFeet)
{
    WalkerController* walker = AddWalker({0, 0, 0});
    Mover* mover = walker->GetComponent<Mover>();
    ASSERT_TRUE(StepUntil(*walker, State::Grounded));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
    // The ray comes down on the walker's own capsule, so the hit height is the top of its head
    // above feet at y = 0.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    mover->SetColliderHeight(1.0f);
    // No world step runs between the change of height and the next ray, so the physics world is
    // brought up to date by hand.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    // The capsule is shorter than the collider height of 1: its top is at 1.0, and 0.75 of height
    // leaves a gap of 0.25 above the ground.
    EXPECT_NEAR(mover->capsule()->height, 0.75f, 1e-5f);

    walker->Teleport({5, 0, 5});
    Step();
    EXPECT_NEAR(Feet(*walker).x, 5.0f, 1e-4f);
    EXPECT_NEAR(Feet(*walker).z, 5.0f, 1e-4f);
    EXPECT_EQ(walker->GetCurrentState(), State::Grounded);
}

// A walker that replaces the per-step hooks, as the game's own walker does.
class DoubleSpeedWalker : public WalkerController {
public:
    int jumpsHandled = 0;

protected:
    // Doubles the speed at its source, so with the usual 7 the walker covers 14 units in 50 steps.
    Vector3 CalculateMovementVelocity() override { return CalculateMovementDirection() * (2.0f * movementSpeed); }
    void HandleJumping() override
    {
        // A jump starts only from the ground and while the input is not locked, so a held key
        // cannot trigger one again and again.
        if (currentControllerState != ControllerState::Grounded || !(jumpKeyIsPressed || jumpKeyWasPressed) ||
            jumpInputIsLocked)
            return;
        ++jumpsHandled;
        // Contact is given up before the forward push is added, and the state changes last. This
        // override replaces the base jump handling, so it has to set Jumping itself.
        OnGroundContactLost();
        AddMomentum(transform().forward() * 5.0f);
        OnJumpStart();
        currentControllerState = ControllerState::Jumping;
    }
};

TEST_F(WalkerControllerTest, DerivedWalkersReplaceTheStepHooks)
{
    auto* walker = AddWalker<DoubleSpeedWalker>({0, 0, 0});
    ASSERT_TRUE(StepUntil(*walker, State::Grounded));
    input->vertical = 1.0f;
    Step(); // the first step sets the speed
    const float start = Feet(*walker).z;
    Step(50);
    EXPECT_NEAR(Feet(*walker).z - start, 14.0f, 0.05f);
    input->jump = true;
    Step();
    EXPECT_EQ(walker->jumpsHandled, 1);
    EXPECT_EQ(walker->GetCurrentState(), State::Jumping);
    // The unturned walker faces +z, so the push of 5 shows up in z; 4.9 leaves room for a small
    // loss within the step.
    EXPECT_GT(walker->GetMomentum().z, 4.9f);
}

TEST_F(WalkerControllerTest, MissingInputIsLoggedAndTheWalkerStandsStill)
{
    LogCapture log;
    GameObject* object = world.CreateGameObject("NoInput");
    object->transform().SetPosition({0, 0, 0});
    auto* walker = object->AddComponent<WalkerController>();
    // Checked before the first step, because the message comes while the component is being added.
    EXPECT_TRUE(log.Contains("WalkerController: no character input attached"));
    ASSERT_TRUE(StepUntil(*walker, State::Grounded));
    Step(20);
    EXPECT_NEAR(object->transform().position().y, 0.0f, 1e-4f);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(WalkerControllerTest, LandsExactlyOnTheGroundFromAnyHeight)
{
    for (float height : {0.5f, 5.0f, 40.0f}) {
        SCOPED_TRACE(height);
        WalkerController* walker = AddWalker({0, height, 0});
        Step(); // leaves the ground it was said to stand on
        ASSERT_TRUE(StepUntil(*walker, State::Grounded, 300));
        for (int i = 0; i < 20; ++i) {
            Step();
            ASSERT_NEAR(Feet(*walker).y, 0.0f, 1e-3f);
        }
        // Every round drops its walker at the same x and z, so the previous one must be gone or
        // the next would come down on it.
        world.Destroy(&walker->gameObject());
        Step();
    }
}

TEST_F(WalkerControllerTest, WalkingIntoAWallAtAnAngleSlidesAlongIt)
{
    AddBox("Wall", {0, 1, 2}, {40, 4, 0.2f});
    WalkerController* walker = AddWalker({0, 0, 0});
    ASSERT_TRUE(StepUntil(*walker, State::Grounded));
    input->horizontal = 1.0f;
    input->vertical = 1.0f;
    Step(50);
    const float x = Feet(*walker).x;
    Step(50); // one second along the wall
    // Diagonal input is scaled to unit length, so each axis gets 7 * 0.707 = 4.95 units per
    // second. The wall takes away the z part and must leave the x part whole. The first 50 steps
    // bring the walker to the wall.
    EXPECT_NEAR(Feet(*walker).x - x, 7.0f * std::sqrt(0.5f), 0.1f);
    EXPECT_LT(Feet(*walker).z, 1.9f - 0.45f);
    EXPECT_EQ(walker->GetCurrentState(), State::Grounded);
}

TEST_F(WalkerControllerTest, StaysGroundedWalkingDownAWalkableSlope)
{
    GameObject* slope = AddBox("Slope", {0, 2.5f, 10}, {10, 1, 14});
    slope->transform().SetEulerAngles({20, 0, 0}); // falls away towards +z
    WalkerController* walker = AddWalker({0, 5.5f, 5});
    Step(); // in the air: it falls first
    ASSERT_TRUE(StepUntil(*walker, State::Grounded, 100));
    const float startY = Feet(*walker).y;
    input->vertical = 1.0f;
    for (int i = 0; i < 40; ++i) {
        Step();
        // A step moves about 0.14 forward while the slope drops about 0.05, so a walker that did
        // not follow the ground down would lose contact. Checking every step catches even a brief
        // switch to Falling.
        ASSERT_EQ(walker->GetCurrentState(), State::Grounded) << "step " << i;
    }
    EXPECT_LT(Feet(*walker).y, startY - 1.0f);
}

} // namespace
} // namespace engine
